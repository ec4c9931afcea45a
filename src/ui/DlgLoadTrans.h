#pragma once
// The load dialog of the load that moves in a straight line ("idLoadTrans") with
// its linear segments; its calculator button takes the total mass.
#include "ui/DlgLoad.h"

namespace kdv {

/// @brief Edits the linear load and its linear motion profile.
class TDlgLoadTransInput : public TDlgLoadInput {
    Q_OBJECT
public:
    explicit TDlgLoadTransInput(QWidget* parent = nullptr);
};

}  // namespace kdv
