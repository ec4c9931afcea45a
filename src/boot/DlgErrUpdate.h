#pragma once
// The launcher's error window: the information window titled "idError".
#include "boot/DlgMsgUpdate.h"

namespace kdv {

class TDlgErrorUpdate : public TDlgMessageUpdate {
    Q_OBJECT
public:
    using TDlgMessageUpdate::TDlgMessageUpdate;

protected:
    std::string TitleKey() const override { return "idError"; }
};

}  // namespace kdv
