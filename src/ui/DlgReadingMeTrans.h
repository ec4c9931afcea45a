#pragma once
// The mechanical reading point of a linear drive. The document keeps one rotary
// reading point for both kinds of drive, so this is the mechanical reading dialog
// as it stands; it is created with the other windows but the row opens the rotary
// one.
#include "ui/DlgReadingMe.h"

namespace kdv {

class TDlgReadingMechTrans : public TDlgReadingMech {
    Q_OBJECT
public:
    explicit TDlgReadingMechTrans(QWidget* parent = nullptr);
};

}  // namespace kdv
