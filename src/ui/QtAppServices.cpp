/*
 * Implements the UI services for the window program. Messages go to the windows that SetWindows
 * supplies; before those exist they go to a plain box or the test sink. The wait cursor is
 * reference counted. Progress goes to the catalog window while one is open, and otherwise to the
 * evaluation window.
 */
#include "ui/QtAppServices.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>

#include "app/AppUtils.h"
#include "model/TypAbstractComp.h"
#include "ui/DlgDBStart.h"
#include "ui/DlgErr.h"
#include "ui/DlgMsg.h"
#include "ui/DlgSelProg.h"
#include "ui/DlgWrn.h"

namespace kdv {

TQtAppServices::TQtAppServices() = default;

TQtAppServices::~TQtAppServices()
{
    // Pops every override cursor still pushed, leaving the application's cursor stack balanced.
    while (waitDepth_ > 0)
        EndWait();
}

void TQtAppServices::SetWindows(TDlgMessage* information, TDlgError* error, TDlgWarning* warning,
                                TDlgSelectionProgress* progress)
{
    information_ = information;
    error_ = error;
    warning_ = warning;
    progress_ = progress;
}

std::string PlainMessageLines(const std::string& text)
{
    // "\r\n" is replaced before a lone "\r", so "a\r\nb" becomes one break, not two.
    return ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
}

int TQtAppServices::ShowMessage(MessageKind kind, const std::string& key, const std::string& detail)
{
    TDlgMessage* window = nullptr;
    switch (kind) {
    case MessageKind::Information: window = information_; break;
    case MessageKind::Error: window = error_; break;
    case MessageKind::Warning: window = warning_; break;
    }
    // The error and warning windows are used through the message window type, so all three share
    // ShowWith.
    if (window)
        return window->ShowWith(key, detail);

    // Too early for the message windows: the language table's text in a plain box.
    const std::string text = ReplaceAll(TTextField(key).GetCaption(), "$", detail);
    if (plainSink_) {
        plainSink_(text);
        return ResultOK;
    }
    if (kind == MessageKind::Warning) {
        const auto answer = QMessageBox::warning(nullptr, QString(), QString::fromStdString(text),
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Any answer other than Yes or No counts as cancel.
        return answer == QMessageBox::Yes ? ResultOK : answer == QMessageBox::No ? ResultNo : ResultCancel;
    }
    ShowPlainMessage(text);
    return ResultOK;
}

void TQtAppServices::ShowPlainMessage(const std::string& text)
{
    if (plainSink_) {
        plainSink_(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("vanto selection program"),
                    QString::fromStdString(PlainMessageLines(text)), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TQtAppServices::BeginWait()
{
    ++waitDepth_;
    // Each call pushes a new override cursor and EndWait pops one; extra EndWait calls are
    // ignored.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void TQtAppServices::EndWait()
{
    if (waitDepth_ <= 0)
        return;
    --waitDepth_;
    QApplication::restoreOverrideCursor();
}

void TQtAppServices::ProgressStart(const std::string& title, int steps)
{
    // The catalog window is created fresh for each start. Until it is reset, it takes precedence
    // in ProgressStep and ProgressEnd.
    if (title == kCatalogProgressTitle) {
        catalogProgress_ = std::make_unique<TDlgDBStartProgress>(steps);
        catalogProgress_->show();
        QCoreApplication::processEvents();
        return;
    }
    // Before SetWindows there is no evaluation window, and evaluation progress is dropped. Any
    // other title selects the selection kind.
    if (!progress_)
        return;
    int kind = TDlgSelectionProgress::kSelection;
    if (title == "idBusyLoadCalc")
        kind = TDlgSelectionProgress::kLoadCalc;
    else if (title == "idBusyCmp")
        kind = TDlgSelectionProgress::kCompare;
    progress_->ShowFor(kind);
}

void TQtAppServices::ProgressStep()
{
    if (catalogProgress_) {
        catalogProgress_->Step();
        QCoreApplication::processEvents();
    } else if (progress_ && progress_->isVisible()) {
        progress_->Step();
    }
}

void TQtAppServices::ProgressEnd()
{
    if (catalogProgress_) {
        catalogProgress_.reset();
        return;
    }
    if (progress_)
        progress_->hide();
}

void TQtAppServices::ProcessEvents()
{
    // The first call always runs, because the timer starts invalid. Later calls within 15 ms of
    // the last run return at once.
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kProcessEventsIntervalMs)
        return;
    QCoreApplication::processEvents();
    sinceEvents_.start();
}

bool TQtAppServices::IsCancelled() const
{
    return progress_ && progress_->IsCancelled();
}

}  // namespace kdv
