#pragma once
// A copy of the open project while it has unsaved changes, so that a program that
// is killed, crashes or loses its session leaves the user's work behind.
//
// Every running program keeps its own copy, "recovery-<pid>-<start>.vanto" in the
// user folder, beside a lock file of the same name that it holds while it runs and
// a text file naming the project's own file (empty for a project never saved). A
// timer looks at the document every few seconds: while it has unsaved changes and
// they differ from the last copy, the document is written to memory on the window
// thread (a few kilobytes) and the bytes are written to disk on a worker thread,
// through a temporary file and a rename, so a copy is never half written and the
// window never waits for the disk. Once the document has no unsaved changes (it was
// saved, or replaced by a new one) the copy is removed; a clean end removes it and
// the lock.
//
// At the next start, a copy whose lock is no longer held by a running program is
// the work of a program that did not end normally: the main window offers to
// restore it (the restored project keeps its unsaved state) or to discard it.
#include <QLockFile>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kdv {

class TKDVDocu;

/// A copy left behind by a program that did not end normally.
struct TRecoveryCopy {
    std::string path;         ///< the copy (".vanto")
    std::string projectPath;  ///< the project's own file, empty when never saved
};

class TRecoveryFile : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultIntervalMs = 3000;

    /// `document` gives the current document (may give null); `projectPath` the file
    /// it was last saved to or loaded from. `folder` is the user folder ("" switches
    /// the copy off).
    TRecoveryFile(std::function<TKDVDocu*()> document, std::function<std::string()> projectPath,
                  const std::string& folder, QObject* parent = nullptr);
    ~TRecoveryFile() override;

    /// False when the folder is missing or not writable: no copy is kept.
    bool Active() const { return FActive; }
    /// The file this program writes its copy to.
    const std::string& Path() const { return FPath; }
    /// Copies left by programs that did not end normally (oldest first).
    std::vector<TRecoveryCopy> LeftOvers() const;
    /// Removes a left-over copy with its files.
    static void Discard(const TRecoveryCopy& copy);

    void SetInterval(int ms) { FTimer.setInterval(ms); }
    /// Pauses the copy while `busy` says so (an evaluation running).
    void SetBusy(std::function<bool()> busy) { FBusy = std::move(busy); }
    /// Looks at the document now (the timer calls this).
    void Check();
    /// Waits until every write handed to the worker is done (tests, the end).
    void Flush();
    /// A clean end: the copy and the lock go.
    void CleanEnd();

private:
    void Write(std::string bytes, std::string projectPath);
    void RemoveStaleLocks() const;
    void Remove();

    std::function<TKDVDocu*()> FDocument;
    std::function<std::string()> FProjectPath;
    std::function<bool()> FBusy;
    std::string FFolder;
    std::string FPath;
    std::string FLastBytes;
    bool FActive = false;
    bool FWritten = false;
    std::unique_ptr<QLockFile> FLock;
    QTimer FTimer;
    QThreadPool FWorker;
};

}  // namespace kdv
