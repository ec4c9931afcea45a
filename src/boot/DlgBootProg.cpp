/*
 * Runs the launcher from a small title window that also acts as the update sequence's user
 * interface. The constructor creates the update dialogs as its children, all reading one text
 * source, then builds the sequence and runs its creation step at once. The first show queues the
 * showing step, and the window closes when it returns. Each TUpdateUi method forwards to one child
 * dialog, so the sequence never touches Qt itself.
 */
#include "boot/DlgBootProg.h"

#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "boot/DlgBasisUpdate.h"
#include "boot/DlgDLoadUpdate.h"
#include "boot/DlgErrUpdate.h"
#include "boot/DlgMsgUpdate.h"
#include "boot/DlgQstUpdate.h"
#include "boot/DlgUnZip.h"

namespace kdv {

TDlgMainBoot::TDlgMainBoot(const std::vector<std::string>& arguments, Parts parts, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgMainBoot"));
    setWindowTitle(QStringLiteral("vanto selection program"));
    setFixedSize(222, 100);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // Each dialog is a Qt child of this window and is deleted with it; all of them take their
    // captions from the same texts_.
    basis_ = new TBasisUpdateDialog(texts_, this);
    message_ = new TDlgMessageUpdate(texts_, this);
    error_ = new TDlgErrorUpdate(texts_, this);
    question_ = new TDlgQuestionUpdate(texts_, this);
    download_ = new TDlgDownloadUpdate(texts_, this);
    unzip_ = new TDlgUnZipUpdate(texts_, this);

    // The default shows a Qt information box titled like this window; a test can swap it to read
    // the text instead.
    plainMessage = [this](const std::string& text) {
        QMessageBox::information(this, windowTitle(), QString::fromStdString(text));
    };

    // *this is handed over as the TUpdateUi, so the dialogs above must already exist before the
    // sequence can call back into them.
    sequence_ = std::make_unique<TBootSequence>(*this, texts_, *parts.installer, *parts.starter,
                                                std::move(parts.format), parts.today, std::move(parts.downloads));
    sequence_->SetTimings(parts.timings);
    // The creation step runs inside the constructor, so its results (CheckEnabled, LastCheck,
    // Recovery) can be read through Sequence() before the window is shown.
    sequence_->Create(arguments);
}

TDlgMainBoot::~TDlgMainBoot() = default;

void TDlgMainBoot::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // showEvent comes again whenever the window is shown anew; started_ makes the showing step run
    // only once.
    if (started_)
        return;
    started_ = true;
    // The work starts once the window is on the screen; closing it ends the launcher.
    QTimer::singleShot(0, this, [this] {
        // Show runs the whole dialogue from inside the event loop, opening the modal dialogs as it
        // needs them.
        sequence_->Show();
        close();
    });
}

void TDlgMainBoot::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(34);
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(Qt::red);
    painter.drawText(QRect(0, 10, width(), 50), Qt::AlignCenter, QStringLiteral("vanto"));
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(13);
    painter.setFont(small);
    painter.setPen(QColor(96, 96, 96));
    painter.drawText(QRect(0, 60, width(), 24), Qt::AlignCenter, QStringLiteral("selection program"));
    painter.setPen(Qt::red);
    // The red rule at y 58 runs between the two texts, 20 pixels in from each side, so from x 20
    // to x 202 at width 222.
    painter.drawLine(20, 58, width() - 20, 58);
}

bool TDlgMainBoot::Ask(const std::string& key) { return question_->Ask(key); }
void TDlgMainBoot::Inform(const std::string& key) { message_->ShowMessage(key); }
void TDlgMainBoot::Error(const std::string& key) { error_->ShowMessage(key); }
void TDlgMainBoot::PlainMessage(const std::string& text)
{
    // An empty plainMessage turns the message into nothing at all.
    if (plainMessage)
        plainMessage(text);
}
void TDlgMainBoot::DownloadStart(const std::string& titleKey, int maximum) { download_->Start(titleKey, maximum); }
bool TDlgMainBoot::DownloadStep() { return download_->Step(); }
// The window is only hidden, so the same dialog is reused by the next DownloadStart.
void TDlgMainBoot::DownloadEnd() { download_->hide(); }
void TDlgMainBoot::UnzipStart(const std::string& titleKey) { unzip_->Start(titleKey); }
void TDlgMainBoot::UnzipStep(int done, int total) { unzip_->Step(done, total); }
void TDlgMainBoot::UnzipEnd() { unzip_->hide(); }

}  // namespace kdv
