#pragma once
// The launcher's information window: a message by key in a read-only memo, OK only.
#include <string>

#include "boot/DlgBasisUpdate.h"

class QPlainTextEdit;

namespace kdv {

class TDlgMessageUpdate : public TBasisUpdateDialog {
    Q_OBJECT
public:
    explicit TDlgMessageUpdate(const TUpdateDataSource& texts, QWidget* parent = nullptr);

    /// Shows the text of the key, every "$" replaced by the argument, and returns
    /// the modal result (QDialog::Accepted for OK).
    int ShowMessage(const std::string& key, const std::string& argument = {});
    /// Fills the window for the key without running it (ShowMessage does this first).
    void Prepare(const std::string& key, const std::string& argument = {});

    QPlainTextEdit* MemMessage = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    /// The key of the window title.
    virtual std::string TitleKey() const { return "idMessage"; }
};

}  // namespace kdv
