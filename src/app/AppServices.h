#pragma once
// The seam between the core and the windows. The core asks for a message, a wait
// cursor or a progress step through this interface and never sees a window; the
// window program installs a Qt implementation at start, tests install a recording
// fake, and without either every call is a quiet no-op (a message answers "OK").
#include <memory>
#include <string>

namespace kdv {

/// Kinds of the three shared message windows.
enum class MessageKind { Information, Error, Warning };

/// Answers of the message windows: OK 1, No 7, Cancel 2 (Yes is 6).
enum MessageResult : int { ResultOK = 1, ResultCancel = 2, ResultYes = 6, ResultNo = 7 };

class AppServices {
public:
    virtual ~AppServices() = default;

    /// Shows the message stored under `key` in the language table; a "$" in its
    /// text is replaced by `detail`. Returns the window's answer.
    virtual int ShowMessage(MessageKind kind, const std::string& key, const std::string& detail) = 0;
    /// A plain message box with a text that does not come from the language table.
    virtual void ShowPlainMessage(const std::string& text) = 0;
    /// Wait cursor on (nested calls count) and off. Use WaitCursor below.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    /// Progress of a long run: a new run with its number of steps, one step, the end.
    virtual void ProgressStart(const std::string& title, int steps) = 0;
    virtual void ProgressStep() = 0;
    virtual void ProgressEnd() = 0;
    /// Lets pending window events through; may do nothing when called again too soon.
    virtual void ProcessEvents() = 0;
    /// True once the user has asked to cancel the running progress.
    virtual bool IsCancelled() const = 0;
};

/// The installed services (never null: a silent default stands in).
AppServices& Services();
/// Installs services and returns the previous ones (null for the silent default).
std::unique_ptr<AppServices> InstallServices(std::unique_ptr<AppServices> services);

/// Wait cursor for a scope: every exit, normal or by exception, restores the cursor.
class WaitCursor {
public:
    WaitCursor() { Services().BeginWait(); }
    ~WaitCursor() { Services().EndWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace kdv
