/*
 * Checks every entry of one or more ZIP update packages, then unpacks their files into a staging
 * folder. Read walks each archive's central directory and rejects the whole update on the first
 * bad path, type, mode, method, duplicate or size. Each accepted entry is recorded with its
 * archive index and offset, and the limits, the ratio and the free space are checked before
 * anything is written. Stage must run after a successful Read: it reopens the archives, seeks each
 * recorded offset and writes each file through WriteEntry, which checks the declared size and CRC.
 * Fail records the fault and reason that Fault and Error report.
 */
#include "boot/SafeUnzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace kdv {

namespace {

constexpr unsigned kHostUnix = 3;
constexpr int kStored = 0;
constexpr unsigned kEncrypted = 1;  // general purpose flag bit 0

// Closes the archive on every way out.
struct Archive {
    unzFile handle = nullptr;
    explicit Archive(const std::string& path) : handle(unzOpen64(path.c_str())) {}
    ~Archive()
    {
        if (handle)
            unzClose(handle);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
};

// Resolves links that already exist under the path, then checks it still lies below `base`, which
// must itself be canonical. For example, with base /p and a link /p/lib pointing to /etc, /p/lib/x
// resolves to /etc/x, the relative path becomes "../etc/x", and the entry is refused.
bool InsideFolder(const fs::path& base, const fs::path& path)
{
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    const fs::path relative = resolved.lexically_relative(base);
    return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

std::optional<std::uint64_t> SystemFreeBytes(const std::string& folder)
{
    struct statvfs fsInfo {};
    if (::statvfs(folder.c_str(), &fsInfo) != 0)
        return std::nullopt;
    // Counts the blocks available to unprivileged processes, multiplied by the fragment size.
    return static_cast<std::uint64_t>(fsInfo.f_bavail) * fsInfo.f_frsize;
}

// The parent folders of a relative path, outermost first ("a/b/c" -> "a", "a/b").
std::vector<std::string> Parents(const std::string& relative)
{
    std::vector<std::string> parents;
    for (auto slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1))
        parents.push_back(relative.substr(0, slash));
    return parents;
}

enum class WriteOutcome { Ok, Damaged, Failed };

// Writes the entry at the archive's current position to `target` (which must not
// exist yet): exactly its declared size, with its stored CRC-32.
WriteOutcome WriteEntry(unzFile zip, const TPackageEntry& entry, const fs::path& target)
{
    // The file is opened only after the entry opens, so an unreadable entry leaves no file behind.
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return WriteOutcome::Damaged;
    // O_EXCL and O_NOFOLLOW refuse anything already at the target, including a symbolic link. The
    // mode stays 0600 until fchmod sets the final mode below.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        unzCloseCurrentFile(zip);
        return WriteOutcome::Failed;
    }
    std::vector<char> chunk(64 * 1024);
    WriteOutcome outcome = WriteOutcome::Ok;
    std::uint64_t written = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        const int got = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got < 0) {
            outcome = WriteOutcome::Damaged;
            break;
        }
        if (got == 0)
            break;
        // Compares against the remaining declared bytes, which cannot underflow because written
        // never exceeds size. With size 100 and 90 already written, a read of 20 exceeds the 10
        // left and marks the entry damaged.
        if (static_cast<std::uint64_t>(got) > entry.size - written) {
            outcome = WriteOutcome::Damaged;  // more than it declared: the limits no longer hold
            break;
        }
        written += static_cast<std::uint64_t>(got);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(got));
        // write may accept only part of the chunk, so the loop continues until all `got` bytes are
        // written.
        for (int done = 0; done < got;) {
            const ssize_t w = ::write(fd, chunk.data() + done, static_cast<std::size_t>(got - done));
            if (w <= 0) {
                outcome = WriteOutcome::Failed;
                break;
            }
            done += static_cast<int>(w);
        }
        if (outcome != WriteOutcome::Ok)
            break;
    }
    // minizip checks the CRC only when the entry was read to its declared end, so
    // the size and the CRC are checked here in every case.
    const int closed = unzCloseCurrentFile(zip);
    // Only an Ok outcome becomes Damaged, so a write failure keeps its own reason.
    if (outcome == WriteOutcome::Ok && (closed != UNZ_OK || written != entry.size || crc != entry.crc))
        outcome = WriteOutcome::Damaged;
    // The descriptor is still closed whatever happened before, so every path after a successful
    // open releases it.
    if (::fchmod(fd, entry.mode) != 0 && outcome == WriteOutcome::Ok)
        outcome = WriteOutcome::Failed;
    if (::close(fd) != 0 && outcome == WriteOutcome::Ok)
        outcome = WriteOutcome::Failed;
    return outcome;
}

}  // namespace

std::optional<std::string> SafeEntryPath(const std::string& storedName)
{
    // Leading "/" means absolute. This also covers "/" alone, so the folder marker stripped below
    // always leaves a non-empty body.
    if (storedName.empty() || storedName.front() == '/')
        return std::nullopt;
    // Control characters, DEL, backslash and ':' are all refused.
    for (unsigned char c : storedName)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':')
            return std::nullopt;
    const bool folder = storedName.back() == '/';
    const std::string body = folder ? storedName.substr(0, storedName.size() - 1) : storedName;
    if (body.empty())
        return std::nullopt;
    std::size_t start = 0;
    // Splits the body on "/" and refuses empty parts ("a//b"), "." and "..". For example, "a/../b"
    // fails at its second part. The accepted name is returned unchanged, trailing "/" included.
    for (;;) {
        const auto slash = body.find('/', start);
        const std::string part = body.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return storedName;
}

bool IsLauncherOwnPath(std::string_view relative)
{
    // Only the first part is tested, as a prefix, so ".kdvupdate-x/y" is refused too.
    // kdvrelease.ini is refused only at the top, so "sub/kdvrelease.ini" passes.
    const std::string_view first = relative.substr(0, relative.find('/'));
    return first.rfind(".kdvupdate", 0) == 0 || first.rfind(".kdvbackup", 0) == 0 || relative == "kdvrelease.ini";
}

unsigned InstalledFileMode(std::string_view relative)
{
    // Exact top-level names only; "bin/kdv.bin" gets 0644.
    return relative == "kdv.bin" || relative == "kdvBoot" || relative == "kdv-cli" ? 0755u : 0644u;
}

// Returns false so that callers can write `return Fail(...)`.
bool TPackageSet::Fail(TInstallFault fault, std::string why)
{
    fault_ = fault;
    error_ = std::move(why);
    return false;
}

bool TPackageSet::Read(const std::vector<std::string>& archives, const fs::path& base, const TInstallLimits& limits)
{
    // Clears all previous state and keeps the archive list, which Stage reopens by the index
    // stored in each entry.
    archives_ = archives;
    entries_.clear();
    fault_ = TInstallFault::None;
    error_.clear();

    std::map<std::string, bool> paths;  // every path of the update -> is a folder
    auto claim = [&paths](const std::string& path, bool folder) {
        const auto [it, added] = paths.emplace(path, folder);
        // Duplicates come out like this: "a" as a file followed by "a/b" fails when parent "a" is
        // claimed as a folder; "a/b" and then "a/b" again as a file fails too; two entries that
        // both need folder "a" pass.
        return added || (folder && it->second);  // a folder may be named again, a file never
    };
    std::uint64_t downloaded = 0;
    std::uint64_t unpacked = 0;

    for (std::size_t a = 0; a < archives.size(); ++a) {
        std::error_code ec;
        downloaded += fs::file_size(fs::u8path(archives[a]), ec);
        Archive zip(archives[a]);
        if (!zip.handle)
            return Fail(TInstallFault::Refused, "not a ZIP archive: " + archives[a]);
        unz_global_info64 global{};
        if (unzGetGlobalInfo64(zip.handle, &global) != UNZ_OK)
            return Fail(TInstallFault::Refused, "unreadable archive: " + archives[a]);
        // The limit applies to each package's declared count. The check below also stops an
        // iteration that yields more entries than declared.
        if (global.number_entry > static_cast<ZPOS64_T>(limits.maxEntries))
            return Fail(TInstallFault::Refused, "too many entries");

        ZPOS64_T seen = 0;
        int rc = unzGoToFirstFile(zip.handle);
        for (; rc == UNZ_OK; rc = unzGoToNextFile(zip.handle)) {
            if (++seen > global.number_entry)
                return Fail(TInstallFault::Refused, "more entries than the archive declares");
            unz_file_info64 info{};
            char name[4096];
            if (unzGetCurrentFileInfo64(zip.handle, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
                return Fail(TInstallFault::Refused, "unreadable entry");
            if (info.size_filename >= sizeof name)
                return Fail(TInstallFault::Refused, "entry name too long");
            const std::string stored(name);
            const auto safe = SafeEntryPath(stored);
            if (!safe)
                return Fail(TInstallFault::Refused, "refused entry path: " + stored);
            TPackageEntry entry;
            entry.archive = a;
            // Recorded so that Stage can seek straight to this entry with unzSetOffset64.
            entry.offset = unzGetOffset64(zip.handle);
            entry.folder = safe->back() == '/';
            entry.relative = entry.folder ? safe->substr(0, safe->size() - 1) : *safe;
            // When the host byte of "version made by" is Unix, the upper 16 bits of the external
            // attributes hold st_mode. A type of 0 (no type bits) is accepted as plain, and
            // entries from other hosts skip this check.
            if ((info.version >> 8) == kHostUnix) {
                const unsigned unixMode = static_cast<unsigned>(info.external_fa >> 16);
                const unsigned type = unixMode & S_IFMT;
                if (type != 0 && type != S_IFREG && type != S_IFDIR)
                    return Fail(TInstallFault::Refused, "link or special file refused: " + stored);
                if (unixMode & (S_ISUID | S_ISGID | S_ISVTX | S_IWGRP | S_IWOTH))
                    return Fail(TInstallFault::Refused, "mode refused: " + stored);
                // A directory mode marks the entry as a folder even without a trailing "/", so the
                // size check and the claim below treat it as one.
                if (type == S_IFDIR)
                    entry.folder = true;
            }
            if (info.flag & kEncrypted)
                return Fail(TInstallFault::Refused, "encrypted entry: " + stored);
            if (info.compression_method != kStored && info.compression_method != Z_DEFLATED)
                return Fail(TInstallFault::Refused, "unknown compression: " + stored);
            if (entry.folder && info.uncompressed_size != 0)
                return Fail(TInstallFault::Refused, "folder with content: " + stored);
            if (IsLauncherOwnPath(entry.relative))
                return Fail(TInstallFault::Refused, "the launcher's own file: " + stored);
            // Parents are claimed as folders before the entry itself, so a file and a folder under
            // one name conflict in either order.
            for (const std::string& parent : Parents(entry.relative))
                if (!claim(parent, true))
                    return Fail(TInstallFault::Refused, "a file where a folder goes: " + parent);
            if (!claim(entry.relative, entry.folder))
                return Fail(TInstallFault::Refused, "named twice: " + stored);
            if (!InsideFolder(base, base / fs::u8path(entry.relative)))
                return Fail(TInstallFault::Refused, "entry resolves outside the program folder: " + stored);
            // The stored mode is only checked. The installed mode always comes from this rule.
            entry.mode = entry.folder ? 0755u : InstalledFileMode(entry.relative);
            entry.size = info.uncompressed_size;
            entry.crc = static_cast<std::uint32_t>(info.crc);
            // Written as a subtraction so the sum cannot overflow. With a 1 GiB limit and 1 GiB −
            // 10 already counted, an entry of 20 bytes is refused.
            if (entry.size > limits.maxTotalBytes - std::min(unpacked, limits.maxTotalBytes))
                return Fail(TInstallFault::Refused, "more than the update may unpack to");
            unpacked += entry.size;
            entries_.push_back(std::move(entry));
        }
        if (rc != UNZ_END_OF_LIST_OF_FILE)
            return Fail(TInstallFault::Refused, "damaged archive: " + archives[a]);
    }

    // Where the update puts a folder there must be a folder or nothing; where it
    // puts a file, no folder.
    for (const auto& [path, folder] : paths) {
        std::error_code ec;
        const fs::path target = base / fs::u8path(path);
        if (folder) {
            // status follows links, so a link to a directory counts as a folder. A failed lookup
            // reports "not found" and passes.
            const auto status = fs::status(target, ec);
            if (fs::exists(status) && !fs::is_directory(status))
                return Fail(TInstallFault::Refused, "a file stands where a folder goes: " + path);
        } else {
            // symlink_status does not follow links, so only a real directory blocks a file. A link
            // here is later replaced by the file.
            const auto status = fs::symlink_status(target, ec);
            if (fs::is_directory(status))
                return Fail(TInstallFault::Refused, "a folder stands where a file goes: " + path);
        }
    }

    // The ratio is at least 1, so the division cannot be by zero. When downloaded × ratio would
    // overflow, the ratio check is skipped. For example, 10 MB downloaded with ratio 100 allows up
    // to 1000 MB unpacked.
    const std::uint64_t ratio = std::max<std::uint64_t>(limits.maxRatio, 1);
    if (downloaded <= UINT64_MAX / ratio && unpacked > downloaded * ratio)
        return Fail(TInstallFault::Refused, "unpacks to far more than was downloaded");
    const auto free = limits.freeBytes ? limits.freeBytes(base.string()) : SystemFreeBytes(base.string());
    // When the free space is unknown, this check is skipped.
    if (free && unpacked + limits.spareBytes > *free)
        return Fail(TInstallFault::NoSpace, "not enough free space in the program folder");
    return true;
}

bool TPackageSet::Stage(const fs::path& staging, const TActionHook& hook, const Step& step)
{
    // Folders write nothing here but still count as steps, so `done` reaches `total`.
    const int total = static_cast<int>(entries_.size());
    std::unique_ptr<Archive> zip;
    // No entry has this index, so the first file always opens its archive. Entries are stored
    // archive by archive, so each archive is opened only once; replacing the pointer closes the
    // previous one.
    std::size_t open = archives_.size();
    for (int i = 0; i < total; ++i) {
        const TPackageEntry& entry = entries_[static_cast<std::size_t>(i)];
        if (!entry.folder) {
            if (hook && !hook("stage"))
                return Fail(TInstallFault::Failed, "cannot unpack " + entry.relative);
            if (open != entry.archive) {
                zip = std::make_unique<Archive>(archives_[entry.archive]);
                open = entry.archive;
                // Read opened this same path, so failing now counts as a refusal, not a
                // file-system failure.
                if (!zip->handle)
                    return Fail(TInstallFault::Refused, "archive changed while reading");
            }
            const fs::path target = staging / fs::u8path(entry.relative);
            std::error_code ec;
            fs::create_directories(target.parent_path(), ec);
            if (ec)
                return Fail(TInstallFault::Failed, "cannot create a staging folder for " + entry.relative);
            if (unzSetOffset64(zip->handle, entry.offset) != UNZ_OK)
                return Fail(TInstallFault::Refused, "damaged archive");
            switch (WriteEntry(zip->handle, entry, target)) {
            case WriteOutcome::Ok:
                break;
            case WriteOutcome::Damaged:
                return Fail(TInstallFault::Refused, "damaged entry (size or CRC): " + entry.relative);
            case WriteOutcome::Failed:
                return Fail(TInstallFault::Failed, "cannot write " + entry.relative);
            }
        }
        if (step)
            step(i + 1, total);
    }
    return true;
}

}  // namespace kdv
