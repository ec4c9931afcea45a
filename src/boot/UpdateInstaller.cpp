/*
 * Carries out the journaled install. Install checks the packages, plans which folders and files
 * the switch touches, stages them, writes the journal, then moves old files aside and new ones
 * into place. Confirm and RollBack end that state, and Recover resumes whatever a broken-off run
 * left behind. All of them work under an exclusive flock on a descriptor of the program folder,
 * which is also the handle used to flush the folder and its file system. The journal_ member
 * mirrors the file on disk and supplies the id that names the staging and backup folders.
 */
#include "boot/UpdateInstaller.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <set>
#include <sstream>

#include "platform/FileSystem.h"

namespace fs = std::filesystem;

namespace kdv {

namespace {

constexpr const char* kJournalHeader = "kdv update journal 1";
constexpr const char* kJournalTemp = ".kdvupdate.journal.tmp";
constexpr const char* kStagingPrefix = ".kdvupdate-";
constexpr const char* kBackupPrefix = ".kdvbackup-";

// Produces twelve lower-case hex digits from random_device, the form IsId accepts when a journal
// is read back.
std::string RandomId()
{
    std::random_device rd;
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += digits[rd() % 16];
    return text;
}

bool IsId(const std::string& text)
{
    return text.size() == 12 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A path the journal may name: a safe relative file path that is not inside the
// launcher's staging or backup folders.
bool IsJournalPath(const std::string& path)
{
    // Besides passing SafeEntryPath, a journal path may not end in a slash.
    if (!SafeEntryPath(path) || path.back() == '/')
        return false;
    // The first component is the whole path when there is no slash. Rejecting the two prefixes
    // also keeps the journal, its temporary file and the staging and backup folders out of reach
    // of a rollback.
    const std::string first = path.substr(0, path.find('/'));
    return first.rfind(".kdvupdate", 0) != 0 && first.rfind(".kdvbackup", 0) != 0;
}

// Writes a new file (it must not exist) with the content and the mode.
bool WriteNewFile(const fs::path& path, const std::string& content, unsigned mode)
{
    // O_EXCL fails on any existing entry, including a link, and the new file starts owner-only.
    // The final mode is applied with fchmod only after the content is written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = true;
    // Partial writes continue from where they stopped, and a write returning zero or less ends the
    // loop as a failure.
    for (std::size_t done = 0; ok && done < content.size();) {
        const ssize_t w = ::write(fd, content.data() + done, content.size() - done);
        ok = w > 0;
        done += ok ? static_cast<std::size_t>(w) : 0;
    }
    ok = ::fchmod(fd, mode) == 0 && ok;
    // The fsync makes the content durable before a caller renames the file or names it in the
    // journal.
    ok = ::fsync(fd) == 0 && ok;
    // close runs even after an earlier failure, and its own result counts as well.
    return ::close(fd) == 0 && ok;
}

}  // namespace

TUpdateInstaller::TUpdateInstaller(TInstallLimits limits) : limits_(std::move(limits)) {}

TUpdateInstaller::~TUpdateInstaller()
{
    // Releases the folder lock if this object still holds it, for example an install left waiting
    // for its start check, whose "switched" journal the next Recover reports again.
    Unlock();
}

fs::path TUpdateInstaller::Staging() const
{
    return base_ / (kStagingPrefix + journal_.id);
}

fs::path TUpdateInstaller::Backup() const
{
    return base_ / (kBackupPrefix + journal_.id);
}

// Records the reason and hands the fault back, so each failure path can end in a single return.
TInstallFault TUpdateInstaller::Fail(TInstallFault fault, std::string why)
{
    error_ = std::move(why);
    return fault;
}

bool TUpdateInstaller::Act(std::string_view action)
{
    // Without a hook every step proceeds. A hook that returns false makes the named step fail just
    // as a real error would.
    return !onAction || onAction(action);
}

bool TUpdateInstaller::Begin(const std::string& programDir)
{
    std::error_code ec;
    // canonical resolves links and relative parts, so comparing with base_ can tell a different
    // folder from the same one reached another way. It fails for a missing folder.
    const fs::path base = fs::canonical(fs::u8path(programDir), ec);
    if (ec || !fs::is_directory(base))
        return false;
    // A lock held on another folder is dropped before base_ changes; a lock on the same folder is
    // kept.
    if (lockFd_ >= 0 && base != base_)
        Unlock();
    base_ = base;
    return true;
}

bool TUpdateInstaller::Lock()
{
    if (lockFd_ >= 0)
        return true;
    // The lock is taken on a read-only descriptor of the folder itself. That descriptor also
    // serves the fsync of the folder and syncfs.
    lockFd_ = ::open(base_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ < 0)
        return false;
    // The lock is non-blocking, so when another launcher holds it this fails at once instead of
    // waiting.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
        return false;
    }
    return true;
}

void TUpdateInstaller::Unlock()
{
    if (lockFd_ >= 0) {
        ::close(lockFd_);  // closing the last descriptor releases the lock
        lockFd_ = -1;
    }
}

bool TUpdateInstaller::SyncFolder()
{
    // An fsync on the folder's descriptor makes renames and removals in it durable. Without the
    // lock there is no descriptor, and this reports failure.
    return lockFd_ >= 0 && ::fsync(lockFd_) == 0;
}

bool TUpdateInstaller::WriteJournal()
{
    std::ostringstream text;
    text << kJournalHeader << "\nid " << journal_.id << "\nstate " << journal_.state << "\n";
    for (const std::string& dir : journal_.dirs)
        text << "dir " << dir << "\n";
    for (const auto& [file, kept] : journal_.files)
        text << "file " << (kept ? 1 : 0) << " " << file << "\n";
    // The text goes to a temporary file first and is then renamed over the journal, so a reader
    // finds either the old journal or the new one in full, never a half-written one.
    const fs::path temp = base_ / kJournalTemp;
    std::error_code ignore;
    // A temporary file left by an earlier broken write would make the exclusive create fail, so it
    // is removed first.
    fs::remove(temp, ignore);
    if (!WriteNewFile(temp, text.str(), 0644))
        return false;
    std::error_code ec;
    fs::rename(temp, base_ / kJournalName, ec);
    // The folder is flushed so that the rename itself survives a power cut.
    return !ec && SyncFolder();
}

std::optional<TUpdateInstaller::Journal> TUpdateInstaller::ReadJournal(bool& present)
{
    const fs::path path = base_ / kJournalName;
    std::error_code ec;
    // symlink_status counts a link, even a dangling one, as present without following it. present
    // stays true when the content cannot be read, so callers can tell "no journal" apart from
    // "unreadable journal".
    present = fs::exists(fs::symlink_status(path, ec));
    if (!present)
        return std::nullopt;
    const auto text = ReadFile(path.string());
    if (!text)
        return std::nullopt;
    std::istringstream lines(*text);
    std::string line;
    if (!std::getline(lines, line) || line != kJournalHeader)
        return std::nullopt;
    Journal journal;
    while (std::getline(lines, line)) {
        // Only the first id line and the first state line are taken. A repeated one falls through
        // to the last branch and rejects the journal, and so does any unknown or empty line.
        if (line.rfind("id ", 0) == 0 && journal.id.empty()) {
            journal.id = line.substr(3);
        } else if (line.rfind("state ", 0) == 0 && journal.state.empty()) {
            journal.state = line.substr(6);
        } else if (line.rfind("dir ", 0) == 0) {
            journal.dirs.push_back(line.substr(4));
            if (!IsJournalPath(journal.dirs.back()))
                return std::nullopt;
        } else if (line.rfind("file 0 ", 0) == 0 || line.rfind("file 1 ", 0) == 0) {
            // Both prefixes are seven characters long, and the character at index 5 is the kept
            // flag.
            journal.files.emplace_back(line.substr(7), line[5] == '1');
            if (!IsJournalPath(journal.files.back().first))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // The journal must hold a twelve-digit id and one of the three known states; a bad path
    // anywhere has already rejected it.
    if (!IsId(journal.id)
        || (journal.state != "prepared" && journal.state != "switched" && journal.state != "rollback"))
        return std::nullopt;
    return journal;
}

void TUpdateInstaller::RemoveLeftovers()
{
    std::error_code ec;
    std::vector<fs::path> leftovers;
    // Entries are collected first and removed afterwards, so the removals do not disturb the
    // directory iteration. Every staging or backup folder is removed whatever its id, which is why
    // this runs only when no journal is present or it has just been removed.
    for (fs::directory_iterator it(base_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kStagingPrefix, 0) == 0 || name.rfind(kBackupPrefix, 0) == 0 || name == kJournalTemp)
            leftovers.push_back(it->path());
    }
    for (const fs::path& path : leftovers) {
        std::error_code ignore;
        fs::remove_all(path, ignore);  // a link is removed itself, never followed
    }
}

TUpdateInstaller::TRecovery TUpdateInstaller::Recover(const std::string& programDir)
{
    awaiting_ = false;
    error_.clear();
    // A folder the launcher may not write is a read-only installation: nothing to do there.
    if (::access(programDir.c_str(), W_OK) != 0 || !Begin(programDir) || !Lock())
        return TRecovery::Nothing;
    bool present = false;
    const auto journal = ReadJournal(present);
    // No journal means no install is under way. Any staging or backup folders found now belong to
    // none and are removed.
    if (!present) {
        RemoveLeftovers();
        Unlock();
        return TRecovery::Nothing;
    }
    if (!journal) {
        // Without a readable list the backup is the only copy of the old files: keep everything.
        error_ = "the journal of an unfinished update cannot be read";
        Unlock();
        return TRecovery::Stuck;
    }
    journal_ = *journal;
    // A switched install keeps the lock and waits, and the caller's start check then decides
    // between Confirm and RollBack.
    if (journal_.state == "switched") {
        awaiting_ = true;
        return TRecovery::AwaitingStart;
    }
    // A "prepared" journal means the switch may have been cut off part-way, and a "rollback"
    // journal means taking it back was cut off. Either way, RollBack repeats the restore from the
    // journal.
    return RollBack() ? TRecovery::RolledBack : TRecovery::Stuck;
}

TInstallFault TUpdateInstaller::Install(const std::string& programDir, const std::vector<std::string>& archives,
                                        const std::vector<TExtraFile>& extra, const Step& step)
{
    error_.clear();
    // A switched install that was neither confirmed nor taken back blocks any new install.
    if (awaiting_)
        return Fail(TInstallFault::Failed, "an install waits for its start check");
    if (!Begin(programDir) || !Lock())
        return Fail(TInstallFault::Failed, "the program folder is missing or another launcher is installing");
    bool present = false;
    // Any journal, readable or not, refuses the install, because its backup may hold the only copy
    // of old files.
    ReadJournal(present);
    if (present) {
        Unlock();
        return Fail(TInstallFault::Failed, "an unfinished update is still in the program folder");
    }

    // 1. Every check that can refuse the update, before anything is written.
    TPackageSet packages;
    // TPackageSet::Read does every refusing check. On failure its fault and reason are passed on,
    // and nothing has been written yet.
    if (!packages.Read(archives, base_, limits_)) {
        Unlock();
        return Fail(packages.Fault(), packages.Error());
    }
    // A fresh random id names this install's staging and backup folders.
    journal_ = Journal{RandomId(), "prepared", {}, {}};
    std::set<std::string> planned;
    // A folder is recorded only once, and only if nothing exists at its path yet, so a rollback
    // removes just the folders this install creates.
    auto planFolder = [&](const std::string& dir) {
        std::error_code ec;
        if (planned.insert(dir).second && !fs::exists(fs::symlink_status(base_ / fs::u8path(dir), ec)))
            journal_.dirs.push_back(dir);
    };
    // Each parent of a file is planned outer first, so "help/new/page.xml" plans "help" and then
    // "help/new". The flag records whether something is at the file's own path now, which decides
    // whether the switch backs it up.
    auto planFile = [&](const std::string& file) {
        for (auto slash = file.find('/'); slash != std::string::npos; slash = file.find('/', slash + 1))
            planFolder(file.substr(0, slash));
        std::error_code ec;
        journal_.files.emplace_back(file, fs::exists(fs::symlink_status(base_ / fs::u8path(file), ec)));
    };
    for (const TPackageEntry& entry : packages.Entries()) {
        if (entry.folder) {
            for (auto slash = entry.relative.find('/'); slash != std::string::npos;
                 slash = entry.relative.find('/', slash + 1))
                planFolder(entry.relative.substr(0, slash));
            planFolder(entry.relative);
        } else {
            planFile(entry.relative);
        }
    }
    for (const TExtraFile& file : extra)
        planFile(file.relative);

    // 2. Unpack into the staging folder.
    std::error_code ec;
    // create_directory returns false when the path already exists, so a folder already there under
    // the same name also stops the install.
    if (!fs::create_directory(Staging(), ec) || ec) {
        Unlock();
        return Fail(TInstallFault::Failed, "cannot create the staging folder");
    }
    // Used until the journal is written. At that point only the staging folder exists, so removing
    // it undoes everything.
    auto abandon = [this](TInstallFault fault, std::string why) {
        std::error_code ignore;
        fs::remove_all(Staging(), ignore);
        Unlock();
        return Fail(fault, std::move(why));
    };
    if (!packages.Stage(Staging(), onAction, step))
        return abandon(packages.Fault(), packages.Error());
    for (const TExtraFile& file : extra) {
        const fs::path target = Staging() / fs::u8path(file.relative);
        fs::create_directories(target.parent_path(), ec);
        if (ec || !Act("stage") || !WriteNewFile(target, file.content, 0644))
            return abandon(TInstallFault::Failed, "cannot write " + file.relative);
    }
    // Everything staged is on the disk before the journal names it.
    if (::syncfs(lockFd_) != 0)
        return abandon(TInstallFault::Failed, "cannot flush the staged files");

    // 3. The journal, then the switch.
    if (!Act("journal") || !WriteJournal())
        return abandon(TInstallFault::Failed, "cannot write the journal");
    // From here on the journal names the changes, so failures are undone by RollBack, which also
    // releases the lock.
    auto takeBack = [this](std::string why) {
        RollBack();
        return Fail(TInstallFault::Failed, std::move(why));
    };
    for (const std::string& dir : journal_.dirs) {
        const fs::path target = base_ / fs::u8path(dir);
        // Folders are created outer first, as planned, and one that appeared meanwhile is
        // accepted. chmod then sets exactly 0755, whatever the umask removed from mkdir's mode.
        if (!Act("mkdir") || (::mkdir(target.c_str(), 0755) != 0 && errno != EEXIST)
            || ::chmod(target.c_str(), 0755) != 0)
            return takeBack("cannot create folder " + dir);
    }
    for (const auto& [file, kept] : journal_.files) {
        const fs::path target = base_ / fs::u8path(file);
        // The old file is moved into the backup, at the same relative path, before the new file
        // takes its place. That way one of the two is always where the journal expects it.
        if (kept) {
            const fs::path saved = Backup() / fs::u8path(file);
            fs::create_directories(saved.parent_path(), ec);
            if (ec || !Act("backup"))
                return takeBack("cannot move aside " + file);
            fs::rename(target, saved, ec);
            if (ec)
                return takeBack("cannot move aside " + file);
        }
        if (!Act("place"))
            return takeBack("cannot move into place " + file);
        // The staged file is renamed onto the path freed above, or onto an empty path for a new
        // file.
        fs::rename(Staging() / fs::u8path(file), target, ec);
        if (ec)
            return takeBack("cannot move into place " + file);
    }
    // The switched files are flushed before the journal says "switched", so that state never
    // claims files a power cut could still lose.
    if (::syncfs(lockFd_) != 0 || !Act("switched"))
        return takeBack("cannot flush the installed files");
    journal_.state = "switched";
    if (!WriteJournal())
        return takeBack("cannot write the journal");
    // The lock stays held until Confirm or RollBack releases it.
    awaiting_ = true;
    return TInstallFault::None;
}

bool TUpdateInstaller::Confirm()
{
    if (!awaiting_ || lockFd_ < 0)
        return false;
    std::error_code ec;
    // Removing the journal is the point of commit: once it is gone, Recover treats the folder as
    // finished.
    if (!Act("commit") || !fs::remove(base_ / kJournalName, ec) || ec) {
        error_ = "cannot remove the journal";
        return false;  // the journal stays "switched": the next start checks again
    }
    // Flushes the removal. Staging and backup are then leftovers, and if the cleaning here is
    // skipped, the next Recover finds and removes them.
    SyncFolder();
    awaiting_ = false;
    if (Act("clean"))
        RemoveLeftovers();
    Unlock();
    return true;
}

bool TUpdateInstaller::RollBack()
{
    // Needs the lock that Install or Recover still holds; without it, nothing is touched.
    if (lockFd_ < 0)
        return false;
    awaiting_ = false;
    // Marked first, so that a rollback broken off is carried on at the next start
    // instead of a half-restored installation being taken for the switched one.
    if (journal_.state == "switched") {
        if (!Act("unswitch")) {
            error_ = "cannot mark the update as being taken back";
            Unlock();
            return false;
        }
        journal_.state = "rollback";
        if (!WriteJournal()) {
            journal_.state = "switched";
            error_ = "cannot mark the update as being taken back";
            Unlock();
            return false;
        }
    }
    bool ok = true;
    // Files are undone in the reverse order of the switch, and each case can be repeated. A backup
    // copy goes back over whatever is at the path. A path that had no old file loses the new one.
    // A kept file with no backup copy was never moved aside, or was already restored.
    for (auto it = journal_.files.rbegin(); it != journal_.files.rend(); ++it) {
        const auto& [file, kept] = *it;
        if (!Act("restore")) {
            ok = false;
            // A failed step does not stop the others, but it keeps the journal for a later
            // attempt.
            continue;
        }
        const fs::path target = base_ / fs::u8path(file);
        const fs::path saved = Backup() / fs::u8path(file);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(saved, ec))) {
            fs::rename(saved, target, ec);  // replaces the new file when it was placed already
            ok = ok && !ec;
        } else if (!kept) {
            const auto status = fs::symlink_status(target, ec);
            if (fs::exists(status) && !fs::is_directory(status)) {
                fs::remove(target, ec);
                ok = ok && !ec;
            }
        }
    }
    // Inner folders go before outer ones, so an emptied inner folder lets its parent be removed
    // too. A folder that still holds other files stays.
    for (auto it = journal_.dirs.rbegin(); it != journal_.dirs.rend(); ++it)
        if (Act("rmdir"))
            ::rmdir((base_ / fs::u8path(*it)).c_str());  // only when empty; gone already is fine
    std::error_code ec;
    // The journal is removed only after every file was restored and everything was flushed.
    // Otherwise its "rollback" or "prepared" state makes the next Recover run this again.
    if (!ok || ::syncfs(lockFd_) != 0 || !Act("unjournal") || !fs::remove(base_ / kJournalName, ec) || ec) {
        error_ = "the update could not be taken back completely";
        Unlock();
        return false;  // the journal stays: the next start tries again
    }
    SyncFolder();
    if (Act("clean"))
        RemoveLeftovers();
    Unlock();
    return true;
}

bool TSafeZipExtractor::Extract(const std::string& archive, const std::string& targetDir, const Step& step)
{
    // The installer is local, so its lock is released when it goes out of scope, including after a
    // failed install that it has already cleaned up or taken back.
    TUpdateInstaller installer(limits_);
    if (installer.Install(targetDir, {archive}, {}, step) != TInstallFault::None) {
        error_ = installer.LastError();
        return false;
    }
    // Confirmed at once, because there is no program start to check between install and commit.
    installer.Confirm();
    error_.clear();
    return true;
}

}  // namespace kdv
