// The recovery copy of the open project (see the header for the whole story).
#include "ui/RecoveryFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>

#include "model/KDVDocu.h"

namespace kdv {

namespace {

// Every program's recovery files share this prefix. Each program's set is the prefix plus pid and
// start time in ms, with a .vanto copy, a .txt project path and a .lock file.
const QString kPrefix = QStringLiteral("recovery-");

// Strips the six characters of ".vanto", so "/d/recovery-12-34.vanto" gives "/d/recovery-12-34".
// The path must end in that suffix.
QString Stem(const QString& copyPath)
{
    return copyPath.left(copyPath.size() - int(sizeof(".vanto") - 1));
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a crash
// mid-write leaves the old file whole. A short write discards the temporary file.
bool WriteAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

TRecoveryFile::TRecoveryFile(std::function<TKDVDocu*()> document, std::function<std::string()> projectPath,
                             const std::string& folder, QObject* parent)
    : QObject(parent), FDocument(std::move(document)), FProjectPath(std::move(projectPath)), FFolder(folder)
{
    FWorker.setMaxThreadCount(1);  // writes and removals stay in the order they were asked for
    if (FFolder.empty() || !QFileInfo(QString::fromStdString(FFolder)).isDir())
        return;
    // Process id plus start time in ms keeps the name unique among programs sharing the folder.
    const QString stem = QDir(QString::fromStdString(FFolder))
                             .filePath(kPrefix + QString::number(QCoreApplication::applicationPid()) +
                                       QLatin1Char('-') + QString::number(QDateTime::currentMSecsSinceEpoch()));
    FLock = std::make_unique<QLockFile>(stem + QStringLiteral(".lock"));
    // Holding this lock marks the copy as belonging to a running program; LeftOvers skips any copy
    // whose lock it cannot take.
    FLock->setStaleLockTime(0);
    if (!FLock->tryLock(0))
        return;  // a folder we cannot write to: no copy, nothing else changes
    FPath = (stem + QStringLiteral(".vanto")).toStdString();
    FActive = true;
    RemoveStaleLocks();
    // Check runs on every timer tick until CleanEnd or the destructor stops the timer.
    FTimer.setInterval(kDefaultIntervalMs);
    connect(&FTimer, &QTimer::timeout, this, &TRecoveryFile::Check);
    FTimer.start();
}

TRecoveryFile::~TRecoveryFile()
{
    FTimer.stop();
    // Waits for queued writes and removals. Unlike CleanEnd, it leaves the copy and its name file
    // on disk.
    Flush();
}

void TRecoveryFile::RemoveStaleLocks() const
{
    // A program ended without a copy to leave (killed with no unsaved work) leaves
    // only its lock: nothing to offer, so it goes.
    QDir folder(QString::fromStdString(FFolder));
    for (const QFileInfo& info : folder.entryInfoList({kPrefix + QStringLiteral("*.lock")}, QDir::Files)) {
        const QString lockPath = info.absoluteFilePath();
        const QString stem = lockPath.left(lockPath.size() - int(sizeof(".lock") - 1));
        // A lock with its copy beside it is left alone, so LeftOvers can offer that copy.
        if (QFileInfo::exists(stem + QStringLiteral(".vanto")))
            continue;
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0);
        // Taking the lock shows that no running program holds it. Unlocking then removes the lock
        // file, and the orphaned name file goes with it.
        if (lock.tryLock(0)) {
            lock.unlock();
            QFile::remove(stem + QStringLiteral(".txt"));
        }
    }
}

std::vector<TRecoveryCopy> TRecoveryFile::LeftOvers() const
{
    std::vector<TRecoveryCopy> copies;
    if (FFolder.empty())
        return copies;
    QDir folder(QString::fromStdString(FFolder));
    const QFileInfoList files =
        folder.entryInfoList({kPrefix + QStringLiteral("*.vanto")}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& info : files) {
        const QString path = info.absoluteFilePath();
        // This program's own copy is never offered.
        if (path.toStdString() == FPath)
            continue;
        // A lock that a running program holds is that program's own copy.
        QLockFile lock(Stem(path) + QStringLiteral(".lock"));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        TRecoveryCopy copy;
        copy.path = path.toStdString();
        QFile name(Stem(path) + QStringLiteral(".txt"));
        if (name.open(QIODevice::ReadOnly))
            copy.projectPath = QString::fromUtf8(name.readAll()).trimmed().toStdString();
        copies.push_back(copy);
    }
    return copies;
}

void TRecoveryFile::Discard(const TRecoveryCopy& copy)
{
    const QString stem = Stem(QString::fromStdString(copy.path));
    QFile::remove(QString::fromStdString(copy.path));
    QFile::remove(stem + QStringLiteral(".txt"));
    QFile::remove(stem + QStringLiteral(".lock"));
}

void TRecoveryFile::Check()
{
    // Skipped while inactive, or while the busy callback is set and reports busy.
    if (!FActive || (FBusy && FBusy()))
        return;
    TKDVDocu* document = FDocument ? FDocument() : nullptr;
    // With no document, or an unmodified one, there is nothing to recover, so a copy written
    // earlier is removed.
    if (!document || !document->IsModified()) {
        if (FWritten)
            Remove();
        return;
    }
    std::string bytes;
    try {
        bytes = document->SnapshotBytes();
    } catch (const std::exception& e) {
        // The copy is a safety net: it must never be the thing that fails.
        std::fprintf(stderr, "kdv: recovery copy not written: %s\n", e.what());
        return;
    }
    // Bytes that have not changed are not written again.
    if (FWritten && bytes == FLastBytes)
        return;
    FLastBytes = bytes;
    FWritten = true;
    // The project path is read on the GUI thread and copied into the task along with the bytes, so
    // the worker reads no document state.
    Write(std::move(bytes), FProjectPath ? FProjectPath() : std::string());
}

void TRecoveryFile::Write(std::string bytes, std::string projectPath)
{
    const QString path = QString::fromStdString(FPath);
    // With a single worker thread, tasks run in the order they were queued, so a later Remove
    // cannot overtake this write.
    FWorker.start([path, bytes = std::move(bytes), projectPath = std::move(projectPath)] {
        const QString stem = Stem(path);
        // The name first: a copy without it is restored under no name, never under a wrong one.
        WriteAtomically(stem + QStringLiteral(".txt"), QByteArray::fromStdString(projectPath));
        if (!WriteAtomically(path, QByteArray::fromStdString(bytes)))
            std::fprintf(stderr, "kdv: recovery copy not written: %s\n", path.toLocal8Bit().constData());
    });
}

void TRecoveryFile::Remove()
{
    // Clearing FWritten and FLastBytes makes the next modified Check write a full copy again, even
    // if the bytes are identical.
    FWritten = false;
    FLastBytes.clear();
    const QString path = QString::fromStdString(FPath);
    FWorker.start([path] {
        QFile::remove(path);
        QFile::remove(Stem(path) + QStringLiteral(".txt"));
    });
}

void TRecoveryFile::Flush()
{
    // Blocks until every queued write and removal has finished.
    FWorker.waitForDone();
}

void TRecoveryFile::CleanEnd()
{
    // Does nothing if the constructor could not take the lock or if CleanEnd has already run.
    if (!FActive)
        return;
    FTimer.stop();
    // The copy is removed and the removal waited for before the lock is released, so no other
    // program sees an unlocked copy and offers it.
    Remove();
    Flush();
    FLock->unlock();
    FActive = false;
}

}  // namespace kdv
