#pragma once
// The window program's UI services: the three message windows, a plain message
// box, the wait cursor, the two progress windows and the cancel flag.
//
// Progress: the title "Database..." (the catalog being opened) shows the catalog
// window. The evaluation titles "idBusySel", "idBusyLoadCalc" and "idBusyCmp" show
// the evaluation progress window for the selection, the load calculator and the
// comparison. Steps and cancelling go to whichever of the two is up.
//
// Messages: a message by key always carries its own detail text here (an empty one
// removes the "$"), so a message never shows the detail of an earlier one. Before
// the message windows exist (while the catalog opens) a plain box shows the text.
//
// ProcessEvents lets pending window events through at most every 15 ms: the user
// sees no difference, and an evaluation's inner loop stays fast.
#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "app/AppServices.h"

namespace kdv {

class TDlgDBStartProgress;
class TDlgError;
class TDlgMessage;
class TDlgSelectionProgress;
class TDlgWarning;

class TQtAppServices final : public AppServices {
public:
    static constexpr const char* kCatalogProgressTitle = "Database...";
    static constexpr int kProcessEventsIntervalMs = 15;

    TQtAppServices();
    ~TQtAppServices() override;

    /// The shared windows, once they are created.
    void SetWindows(TDlgMessage* information, TDlgError* error, TDlgWarning* warning,
                    TDlgSelectionProgress* progress);
    /// Replaces the plain message box (tests record the text instead).
    void SetPlainMessageSink(std::function<void(const std::string&)> sink) { plainSink_ = std::move(sink); }

    int ShowMessage(MessageKind kind, const std::string& key, const std::string& detail) override;
    void ShowPlainMessage(const std::string& text) override;
    void BeginWait() override;
    void EndWait() override;
    void ProgressStart(const std::string& title, int steps) override;
    void ProgressStep() override;
    void ProgressEnd() override;
    void ProcessEvents() override;
    bool IsCancelled() const override;

    /// The catalog progress window while the catalog opens (else null).
    TDlgDBStartProgress* CatalogProgress() const { return catalogProgress_.get(); }

private:
    QPointer<TDlgMessage> information_;
    QPointer<TDlgError> error_;
    QPointer<TDlgWarning> warning_;
    QPointer<TDlgSelectionProgress> progress_;
    std::unique_ptr<TDlgDBStartProgress> catalogProgress_;
    std::function<void(const std::string&)> plainSink_;
    int waitDepth_ = 0;
    QElapsedTimer sinceEvents_;
};

/// The text of a plain message with Windows line ends turned into line breaks.
std::string PlainMessageLines(const std::string& text);

}  // namespace kdv
