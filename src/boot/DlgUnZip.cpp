/*
 * Shows unpack progress with no buttons. Start shows the window with an empty bar, and Step sets
 * the bar to done of total for each archive entry, letting window events through.
 */
#include "boot/DlgUnZip.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace kdv {

TDlgUnZipUpdate::TDlgUnZipUpdate(const TUpdateDataSource& texts, QWidget* parent)
    : TBasisUpdateDialog(texts, parent)
{
    SetClientHeight(80);
    CmdOK->hide();
    CmdCancel->hide();
    PgbUnZip = new QProgressBar(this);
    PgbUnZip->setObjectName(QStringLiteral("PgbUnZip"));
    PgbUnZip->setGeometry(8, 44, 441, 21);
    PgbUnZip->setTextVisible(false);
}

void TDlgUnZipUpdate::Start(const std::string& titleKey)
{
    titleKey_ = titleKey;
    // A range of 0 to 1 shows an empty bar until the first Step brings the real count.
    PgbUnZip->setRange(0, 1);
    PgbUnZip->setValue(0);
    show();
    QApplication::processEvents();
}

void TDlgUnZipUpdate::Step(int done, int total)
{
    // A range of 0 to 0 would turn the bar into a busy indicator, so a total of zero falls back to
    // 1.
    PgbUnZip->setRange(0, total > 0 ? total : 1);
    PgbUnZip->setValue(done);
    QApplication::processEvents();
}

void TDlgUnZipUpdate::showEvent(QShowEvent* event)
{
    TBasisUpdateDialog::showEvent(event);
    LblTitel->setText(Text(titleKey_));
}

}  // namespace kdv
