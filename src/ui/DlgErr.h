#pragma once
// The error window: the information window titled with the caption of "idError".
#include "ui/DlgMsg.h"

namespace kdv {

class TDlgError : public TDlgMessage {
    Q_OBJECT
public:
    explicit TDlgError(QWidget* parent = nullptr);
    void ShowCaptions() override;
};

}  // namespace kdv
