#include "boot/SafeUnzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <filesystem>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace kdv {

namespace {

constexpr unsigned kHostUnix = 3;

struct Entry {
    std::string relative;  // without a trailing "/"
    bool folder = false;
    std::optional<unsigned> mode;  // permission bits stored by a Unix packer
};

// Closes the archive on every way out.
struct Archive {
    unzFile handle = nullptr;
    explicit Archive(const std::string& path) : handle(unzOpen64(path.c_str())) {}
    ~Archive()
    {
        if (handle)
            unzClose(handle);
    }
};

// Removes a folder tree when the guard ends (staging and backup folders).
struct RemoveTree {
    fs::path path;
    ~RemoveTree()
    {
        if (!path.empty()) {
            std::error_code ignore;
            fs::remove_all(path, ignore);
        }
    }
};

std::string RandomSuffix()
{
    std::random_device rd;
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += digits[rd() % 16];
    return text;
}

bool InsideFolder(const fs::path& base, const fs::path& path)
{
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    const fs::path relative = resolved.lexically_relative(base);
    return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

// Writes the current entry to `target` (which must not exist yet); checks the CRC.
bool WriteEntry(unzFile zip, const fs::path& target, unsigned mode, std::uint64_t& budget)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        unzCloseCurrentFile(zip);
        return false;
    }
    std::vector<char> chunk(64 * 1024);
    bool ok = true;
    for (;;) {
        const int got = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        if (static_cast<std::uint64_t>(got) > budget) {
            ok = false;  // more than the package may unpack to
            break;
        }
        budget -= static_cast<std::uint64_t>(got);
        for (int done = 0; done < got;) {
            const ssize_t w = ::write(fd, chunk.data() + done, static_cast<std::size_t>(got - done));
            if (w <= 0) {
                ok = false;
                break;
            }
            done += static_cast<int>(w);
        }
        if (!ok)
            break;
    }
    // Closing the entry reports a CRC mismatch once it was read to its end.
    if (unzCloseCurrentFile(zip) != UNZ_OK)
        ok = false;
    if (::fchmod(fd, mode) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

}  // namespace

std::optional<std::string> SafeEntryPath(const std::string& storedName)
{
    if (storedName.empty() || storedName.front() == '/')
        return std::nullopt;
    for (unsigned char c : storedName)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':')
            return std::nullopt;
    const bool folder = storedName.back() == '/';
    const std::string body = folder ? storedName.substr(0, storedName.size() - 1) : storedName;
    if (body.empty())
        return std::nullopt;
    std::size_t start = 0;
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

bool TSafeZipExtractor::Fail(std::string why)
{
    error_ = std::move(why);
    return false;
}

bool TSafeZipExtractor::Extract(const std::string& archive, const std::string& targetDir, const Step& step)
{
    error_.clear();
    std::error_code ec;
    const fs::path base = fs::canonical(fs::u8path(targetDir), ec);
    if (ec || !fs::is_directory(base))
        return Fail("target folder missing: " + targetDir);

    Archive zip(archive);
    if (!zip.handle)
        return Fail("not a ZIP archive: " + archive);

    // First pass: every entry must be acceptable before anything is written.
    std::vector<Entry> entries;
    for (int rc = unzGoToFirstFile(zip.handle); rc == UNZ_OK; rc = unzGoToNextFile(zip.handle)) {
        unz_file_info64 info{};
        char name[4096];
        if (unzGetCurrentFileInfo64(zip.handle, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return Fail("unreadable entry");
        if (info.size_filename >= sizeof name)
            return Fail("entry name too long");
        const std::string stored(name);
        const auto safe = SafeEntryPath(stored);
        if (!safe)
            return Fail("refused entry path: " + stored);
        Entry entry;
        entry.folder = safe->back() == '/';
        entry.relative = entry.folder ? safe->substr(0, safe->size() - 1) : *safe;
        if ((info.version >> 8) == kHostUnix) {
            const unsigned unixMode = static_cast<unsigned>(info.external_fa >> 16);
            const unsigned type = unixMode & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR)
                return Fail("link or special file refused: " + stored);
            if (unixMode & 0777)
                entry.mode = unixMode & 0777;  // never set-user-id, set-group-id or sticky
            if (type == S_IFDIR)
                entry.folder = true;
        }
        if (!InsideFolder(base, base / fs::u8path(entry.relative)))
            return Fail("entry resolves outside the target folder: " + stored);
        entries.push_back(std::move(entry));
        if (static_cast<int>(entries.size()) > limits_.maxEntries)
            return Fail("too many entries");
    }

    // Second pass: write everything into the staging folder.
    RemoveTree staging{base / (".kdvupdate-" + RandomSuffix())};
    if (!fs::create_directory(staging.path, ec) || ec)
        return Fail("cannot create the staging folder");
    std::uint64_t budget = limits_.maxTotalBytes;
    const int total = static_cast<int>(entries.size());
    int index = 0;
    for (int rc = unzGoToFirstFile(zip.handle); rc == UNZ_OK && index < total; rc = unzGoToNextFile(zip.handle), ++index) {
        const Entry& entry = entries[static_cast<std::size_t>(index)];
        const fs::path staged = staging.path / fs::u8path(entry.relative);
        if (entry.folder) {
            fs::create_directories(staged, ec);
            if (ec || !fs::is_directory(staged))
                return Fail("cannot create folder " + entry.relative);
        } else {
            fs::create_directories(staged.parent_path(), ec);
            unsigned mode = entry.mode.value_or(0644);
            if (!entry.mode) {
                // Without stored permissions a replaced file keeps its own (the program stays executable).
                const fs::path current = base / fs::u8path(entry.relative);
                struct stat st {};
                if (::lstat(current.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                    mode = st.st_mode & 0777;
            }
            if (ec || !WriteEntry(zip.handle, staged, mode, budget))
                return Fail("cannot unpack " + entry.relative);
        }
        if (step)
            step(index + 1, total);
    }
    if (index != total)
        return Fail("archive changed while reading");

    // Third pass: move the complete files into place, keeping what they replace
    // aside until every rename has succeeded.
    RemoveTree backup{base / (".kdvbackup-" + RandomSuffix())};
    struct Moved {
        fs::path target;
        fs::path saved;  // empty when nothing was replaced
    };
    std::vector<Moved> moved;
    auto rollBack = [&moved]() {
        std::error_code ignore;
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            fs::remove(it->target, ignore);
            if (!it->saved.empty())
                fs::rename(it->saved, it->target, ignore);
        }
    };
    for (const Entry& entry : entries) {
        const fs::path target = base / fs::u8path(entry.relative);
        if (entry.folder) {
            fs::create_directories(target, ec);
            if (ec || !fs::is_directory(target)) {
                rollBack();
                return Fail("cannot create folder " + entry.relative);
            }
            continue;
        }
        fs::create_directories(target.parent_path(), ec);
        Moved move{target, {}};
        const auto status = fs::symlink_status(target, ec);
        if (fs::exists(status)) {
            if (fs::is_directory(status)) {
                rollBack();
                return Fail("a folder stands where a file goes: " + entry.relative);
            }
            move.saved = backup.path / fs::u8path(entry.relative);
            fs::create_directories(move.saved.parent_path(), ec);
            fs::rename(target, move.saved, ec);
            if (ec) {
                rollBack();
                return Fail("cannot move aside " + entry.relative);
            }
        }
        fs::rename(staging.path / fs::u8path(entry.relative), target, ec);
        if (ec) {
            if (!move.saved.empty()) {
                std::error_code ignore;
                fs::rename(move.saved, target, ignore);
            }
            rollBack();
            return Fail("cannot move into place " + entry.relative);
        }
        moved.push_back(std::move(move));
    }
    return true;
}

}  // namespace kdv
