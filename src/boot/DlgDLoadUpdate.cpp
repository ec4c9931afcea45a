/*
 * Shows download progress as a bar that grows one step per progress event, not per byte, with a
 * Cancel that only raises a flag. Start clears the flag, sets the range and shows the window
 * without a modal loop. The caller then calls Step on each event, stops once it returns true, and
 * hides the window itself.
 */
#include "boot/DlgDLoadUpdate.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace kdv {

TDlgDownloadUpdate::TDlgDownloadUpdate(const TUpdateDataSource& texts, QWidget* parent)
    : TBasisUpdateDialog(texts, parent)
{
    SetClientHeight(80);
    CmdOK->hide();
    // With OK hidden, Cancel moves up into OK's place in the 80 pixel high panel.
    CmdCancel->move(15, 40);
    PgbDownload = new QProgressBar(this);
    PgbDownload->setObjectName(QStringLiteral("PgbDownload"));
    PgbDownload->setGeometry(8, 44, 441, 21);
    PgbDownload->setTextVisible(false);
    // Cancel asks the download to stop; the window closes when the download has ended.
    disconnect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

void TDlgDownloadUpdate::Start(const std::string& titleKey, int maximum)
{
    titleKey_ = titleKey;
    cancelled_ = false;
    PgbDownload->setRange(0, maximum);
    PgbDownload->setValue(0);
    show();
    QApplication::processEvents();
}

bool TDlgDownloadUpdate::Step()
{
    QApplication::processEvents();
    if (PgbDownload->value() < PgbDownload->maximum())
        PgbDownload->setValue(PgbDownload->value() + 1);
    return cancelled_;
}

void TDlgDownloadUpdate::reject()
{
    // Escape lands here too; it only sets the flag, so the window stays open until the download
    // has ended.
    cancelled_ = true;
}

void TDlgDownloadUpdate::showEvent(QShowEvent* event)
{
    TBasisUpdateDialog::showEvent(event);
    LblTitel->setText(Text(titleKey_));
    CmdCancel->setFocus();
}

}  // namespace kdv
