#pragma once
// The progress window of an evaluation. It is shown without being modal and stays
// on top while the evaluation runs on the window thread; the evaluation steps the
// bar after every candidate, lets pending window events through and stops as soon
// as IsCancelled is true. Cancel only sets that flag (and shows the wait cursor
// until the window is hidden, which the main window does when the evaluation has
// returned); it does not hide the window itself.
//
// The bar runs from 0 to 10000 and starts again from 0 when it gets there, since
// the number of candidates is not known in advance.
#include <memory>

#include "ui/DlgBasisAbstract.h"

class QProgressBar;

namespace kdv {

class TTextField;

class TDlgSelectionProgress : public TBasisDialog {
    Q_OBJECT
public:
    /// Kinds of evaluation.
    static constexpr int kSelection = 1;
    static constexpr int kLoadCalc = 2;
    static constexpr int kCompare = 3;
    static constexpr int kBarMaximum = 10000;

    explicit TDlgSelectionProgress(QWidget* parent = nullptr);
    ~TDlgSelectionProgress() override;

    /// Shows the window (not modal) for an evaluation of the given kind.
    void ShowFor(int kind);
    /// Advances the bar by its step (3 for the load calculator, else 1).
    void Step();
    bool IsCancelled() const { return FCancelled; }
    int Kind() const { return FKind; }
    int Position() const;

    void ShowCaptions() override;

    QProgressBar* ProgressBar = nullptr;

public slots:
    void CmdCancelClickProgress();

protected:
    void hideEvent(QHideEvent* event) override;
    void reject() override;

    int FKind = kSelection;
    bool FCancelled = false;
    int FStep = 1;
    bool FWaiting = false;  ///< the wait cursor shown by Cancel is still on
    std::unique_ptr<TTextField> FBusySel;
    std::unique_ptr<TTextField> FBusyCmp;
};

}  // namespace kdv
