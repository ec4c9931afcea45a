#pragma once
// The mechanical reading point of a rotary drive: the mechanical reading dialog
// as it stands.
#include "ui/DlgReadingMe.h"

namespace kdv {

class TDlgReadingMechRota : public TDlgReadingMech {
    Q_OBJECT
public:
    explicit TDlgReadingMechRota(QWidget* parent = nullptr);
};

}  // namespace kdv
