#pragma once
// The launcher's question window: the information window with Yes (OK) and No (Cancel).
#include "boot/DlgMsgUpdate.h"

namespace kdv {

class TDlgQuestionUpdate : public TDlgMessageUpdate {
    Q_OBJECT
public:
    explicit TDlgQuestionUpdate(const TUpdateDataSource& texts, QWidget* parent = nullptr);
    /// Shows the question of the key; true when answered with yes.
    bool Ask(const std::string& key);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace kdv
