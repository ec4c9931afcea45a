#pragma once
// The mechanical reading point of the selection mode: what the drive demands at
// its shaft - peak speed, RMS torque, peak torque and the peak's duration.
//
// A reading dialog only displays. Its lines are read-only, yet each value can be
// viewed in any unit of its list. OK closes with the cancel result (2) and no
// check, so confirming it never counts as a confirmed dialog: it starts no
// evaluation and changes no picture of the drive-train row. Leaving a read-only
// line stores nothing, so a value is never replaced by its rounded display text.
#include "ui/DlgBasisAbstract.h"

namespace kdv {

class TDlgReadingMech : public TBasisDialog {
    Q_OBJECT
public:
    static constexpr int kClientHeight = 170;
    static constexpr int kLineCount = 4;

    explicit TDlgReadingMech(QWidget* parent = nullptr);

    void UpdateView() override;
    void ShowCaptions() override;

    QLabel* LblLine[kLineCount] = {};
    QLineEdit* EdtLine[kLineCount] = {};
    QComboBox* CmbLine[kLineCount] = {};

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CmdOKReadingClick();
};

}  // namespace kdv
