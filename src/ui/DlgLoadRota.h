#pragma once
// The load dialog of the rotating load ("idLoadRota") with its rotary segments;
// its calculator button takes the total inertia.
#include "ui/DlgLoad.h"

namespace kdv {

/// @brief Edits the rotary load and its rotary motion profile.
class TDlgLoadRotaInput : public TDlgLoadInput {
    Q_OBJECT
public:
    explicit TDlgLoadRotaInput(QWidget* parent = nullptr);
};

}  // namespace kdv
