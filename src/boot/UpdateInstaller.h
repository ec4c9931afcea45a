#pragma once
// All-or-nothing installs of an update into the program folder.
//
// An install first checks and unpacks every package into a staging folder inside
// the program folder (same file system, so moves are renames) — nothing of the
// installation changes while anything can still be refused. Then it writes a
// journal listing every folder it will create and every file it will move, and
// switches: each file it replaces is renamed into a backup folder, each new file
// renamed into place. When all moved, the journal is marked "switched"; the
// launcher then starts the new program, and only when that start works is the
// update confirmed (journal, backup and staging removed). A program that does not
// start takes the update back: every replaced file returns from the backup, every
// new file and folder goes.
//
// Every step is a rename or a removal that the journal can repeat, so an install
// broken off at any instant (a crash, a kill, a power cut after the journal was
// flushed) is finished at the next start of the launcher, before anything else:
// a journal that is not yet "switched", or is being taken back, is rolled back; a
// "switched" one waits for the start check of that run. Staging and backup
// folders that no journal names are leftovers and are removed. A program folder
// the launcher may not write is left alone, and two launchers never work on one
// folder at once (a lock on the folder).
//
// The journal ".kdvupdate.journal" is a text file, replaced atomically:
//
//   kdv update journal 1
//   id 3fa94c0e21d7
//   state prepared            (or "switched", or "rollback")
//   dir help/new              (a folder the install creates, outer ones first)
//   file 1 kdv.bin            (1: a file was there and is kept in the backup)
//   file 0 help/new/page.xml  (0: nothing was there)
//
// with staging ".kdvupdate-<id>" and backup ".kdvbackup-<id>" beside it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "boot/SafeUnzip.h"

namespace kdv {

/// A file the launcher itself adds to an install (the release state).
struct TExtraFile {
    std::string relative;
    std::string content;
};

class TUpdateInstaller {
public:
    using Step = std::function<void(int done, int total)>;
    enum class TRecovery {
        Nothing,        ///< no unfinished install (leftovers were removed)
        RolledBack,     ///< an install broken off before it was complete was taken back
        AwaitingStart,  ///< a switched install waits for the start check
        Stuck,          ///< an unfinished install could not be taken back (see LastError)
    };

    explicit TUpdateInstaller(TInstallLimits limits = {});
    ~TUpdateInstaller();
    TUpdateInstaller(const TUpdateInstaller&) = delete;
    TUpdateInstaller& operator=(const TUpdateInstaller&) = delete;

    /// Fault points for tests (see TActionHook); empty in the programs.
    TActionHook onAction;

    /// At start, before anything else: finishes or takes back an unfinished install
    /// and removes leftovers. Writes nothing when the folder may not be written.
    TRecovery Recover(const std::string& programDir);
    /// Checks, unpacks and switches the packages and the extra files. On success
    /// the install waits for Confirm() or RollBack().
    TInstallFault Install(const std::string& programDir, const std::vector<std::string>& archives,
                          const std::vector<TExtraFile>& extra, const Step& step);
    /// Whether a switched install waits for its start check.
    bool AwaitingStart() const { return awaiting_; }
    /// The new installation started: removes the journal and the backup.
    bool Confirm();
    /// Takes the switched or unfinished install back.
    bool RollBack();
    /// Why the last operation failed.
    const std::string& LastError() const { return error_; }

    /// The journal's file name in the program folder.
    static constexpr const char* kJournalName = ".kdvupdate.journal";

private:
    struct Journal {
        std::string id;
        std::string state;  // "prepared", "switched", "rollback"
        std::vector<std::string> dirs;
        std::vector<std::pair<std::string, bool>> files;  // relative path, an old file was kept
    };

    bool Begin(const std::string& programDir);
    bool Lock();
    void Unlock();
    bool Act(std::string_view action);
    bool WriteJournal();
    std::optional<Journal> ReadJournal(bool& present);
    void RemoveLeftovers();
    bool SyncFolder();
    TInstallFault Fail(TInstallFault fault, std::string why);
    std::filesystem::path Staging() const;
    std::filesystem::path Backup() const;

    TInstallLimits limits_;
    std::filesystem::path base_;
    int lockFd_ = -1;
    Journal journal_;
    bool awaiting_ = false;
    std::string error_;
};

/// Unpacks one package into a folder at once (install and confirm in one go),
/// for callers that have no program to start in between.
class TSafeZipExtractor {
public:
    using Step = TUpdateInstaller::Step;
    using Limits = TInstallLimits;

    TSafeZipExtractor() = default;
    explicit TSafeZipExtractor(Limits limits) : limits_(std::move(limits)) {}
    bool Extract(const std::string& archive, const std::string& targetDir, const Step& step);
    const std::string& LastError() const { return error_; }

private:
    Limits limits_;
    std::string error_;
};

}  // namespace kdv
