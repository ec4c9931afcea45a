#pragma once
// The warning window: a message with Yes (1), No (7) and Cancel (2). Escape and
// the close box answer Cancel.
#include "ui/DlgMsg.h"

namespace kdv {

class TDlgWarning : public TDlgMessage {
    Q_OBJECT
public:
    static constexpr int kResultNo = 7;

    explicit TDlgWarning(QWidget* parent = nullptr);
    void ShowCaptions() override;

    QPushButton* CmdNo = nullptr;

protected:
    int CloseResult() const override { return kResultCancel; }
};

}  // namespace kdv
