#pragma once
// The diagram dialog of the load-calculator and comparison modes, whose drive
// chain is not part of the candidate: after the usual drawing it draws once more
// with the axes left at the gearhead output instead of the load side.
#include "ui/DlgReadingMeDia.h"

namespace kdv {

class TDlgReadingMechDiaNoDrive : public TDlgReadingMechDia {
    Q_OBJECT
public:
    explicit TDlgReadingMechDiaNoDrive(QWidget* parent = nullptr);

    void ShowDiagram() override;
};

}  // namespace kdv
