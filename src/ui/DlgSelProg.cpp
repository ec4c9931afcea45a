/*
 * Drives the non-modal, always-on-top progress window. ShowFor chooses the evaluation kind and
 * resets the title, step and cancel flag, and Step moves the bar on, wrapping to 0. Cancel, from
 * the button or from Escape, only raises the flag and turns on the wait cursor. The cursor goes
 * off when the window is hidden, or in the destructor if it is still on, so BeginWait and EndWait
 * stay paired.
 */
#include "ui/DlgSelProg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/AppServices.h"
#include "model/TypAbstractComp.h"

namespace kdv {

TDlgSelectionProgress::TDlgSelectionProgress(QWidget* parent)
    : TBasisDialog(parent)
{
    setObjectName(QStringLiteral("TDlgSelectionProgress"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    CmdOK->hide();
    CmdCancel->move(20, 40);
    // Cancel must not close the window: the evaluation is still running.
    disconnect(CmdCancel, &QPushButton::clicked, this, &TBasisDialog::CmdCancelClick);
    connect(CmdCancel, &QPushButton::clicked, this, &TDlgSelectionProgress::CmdCancelClickProgress);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(10, 40, 461, 21);
    ProgressBar->setRange(0, kBarMaximum);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    FKind = kSelection;
    FBusySel = std::make_unique<TTextField>("idBusySel");
    FBusyCmp = std::make_unique<TTextField>("idBusyCmp");
    SetClientHeight(80);
}

TDlgSelectionProgress::~TDlgSelectionProgress()
{
    if (FWaiting)
        Services().EndWait();
}

void TDlgSelectionProgress::ShowFor(int kind)
{
    FKind = kind;
    if (isVisible())
        ShowCaptions();  // a new run while the window is up starts afresh
    else
        show();
    raise();
}

void TDlgSelectionProgress::ShowCaptions()
{
    TBasisDialog::ShowCaptions();
    CmdDetail->hide();
    CmdNormal->hide();
    std::string title;
    // Any other kind leaves the title empty.
    if (FKind == kSelection || FKind == kLoadCalc)
        title = FBusySel->GetCaption();
    else if (FKind == kCompare)
        title = FBusyCmp->GetCaption();
    LblTitel->setText(QString::fromStdString(title));
    setWindowTitle(LblTitel->text());
    FStep = FKind == kLoadCalc ? 3 : 1;
    SetClientHeight(80);
    ProgressBar->setValue(0);
    FCancelled = false;
    CmdCancel->setFocus();
}

void TDlgSelectionProgress::Step()
{
    // The bar wraps instead of stopping: with step 3 it goes 9996, 9999, then 10002 is at least
    // 10000, so it shows 0; with step 1 it never shows 10000.
    const int next = ProgressBar->value() + FStep;
    ProgressBar->setValue(next >= kBarMaximum ? 0 : next);
}

int TDlgSelectionProgress::Position() const
{
    return ProgressBar->value();
}

void TDlgSelectionProgress::CmdCancelClickProgress()
{
    RestoreState();
    // The guard keeps a second Cancel click from calling BeginWait again, so the single EndWait in
    // hideEvent balances it.
    if (!FWaiting) {
        Services().BeginWait();  // until the evaluation has stopped and the window is hidden
        FWaiting = true;
    }
    FCancelled = true;
}

void TDlgSelectionProgress::reject()
{
    // Escape and every other reject come here, so the window stays open while the evaluation is
    // still running.
    CmdCancelClickProgress();
}

void TDlgSelectionProgress::hideEvent(QHideEvent* event)
{
    ProgressBar->setValue(0);
    if (FWaiting) {
        FWaiting = false;
        Services().EndWait();
    }
    TBasisDialog::hideEvent(event);
}

}  // namespace kdv
