#pragma once
// The information window: a message of the language table by key, with every "$"
// replaced by a detail text, and an OK button that answers 1.
//
// ShowWith sets the detail text and shows; Show keeps the detail text of the last
// ShowWith on this window, so a later message with "$" reuses it (with no detail
// ever given, the "$" simply disappears).
#include <memory>
#include <string>

#include "ui/DlgBasisAbstract.h"

class QPlainTextEdit;

namespace kdv {

class TMessageComponent;

class TDlgMessage : public TBasisDialog {
    Q_OBJECT
public:
    explicit TDlgMessage(QWidget* parent = nullptr);
    ~TDlgMessage() override;

    /// Shows the message of `key` modally and returns the answer.
    int Show(const std::string& key);
    /// Sets the detail text, then Show.
    int ShowWith(const std::string& key, const std::string& detail);

    void ShowCaptions() override;

    /// The text shown for the current key and detail.
    QString MessageText() const;
    const std::string& Key() const { return FKey; }
    const std::string& DetailText() const { return FDetailText; }

    QPlainTextEdit* MemMessage = nullptr;

protected:
    int CloseResult() const override { return kResultOK; }
    /// The caption of a field of the message component ("" when there is none).
    QString MessageCaption(const std::string& key) const;

    std::string FKey;
    std::string FDetailText;
    std::unique_ptr<TMessageComponent> FMessages;
};

}  // namespace kdv
