/*
 * Wraps std::filesystem and POSIX calls behind UTF-8 string paths. Library errors become false,
 * empty text or no value rather than exceptions. The path helpers split only on kPathDelimiter.
 * WriteFileAtomic writes a temporary file in the target's own folder and renames it over the
 * target, so the rename stays within one folder.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kdv {

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::u8path(path), ec);
}

bool DirectoryExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(fs::u8path(path), ec);
}

bool ForceDirectories(const std::string& path)
{
    std::error_code ec;
    fs::create_directories(fs::u8path(path), ec);
    // The outcome is checked afterwards instead of trusting ec, so a folder that already existed
    // also gives true.
    return DirectoryExists(path);
}

std::string FindFileNoCase(const std::string& folder, const std::string& name)
{
    // The exact spelling is tried first, so it wins over a case-insensitive match and the folder
    // is listed only when it is absent.
    if (FileExists(folder + name))
        return folder + name;
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::error_code ec;
    // When the folder cannot be listed, ec is set and the loop runs zero times, giving the empty
    // result.
    for (const auto& entry : fs::directory_iterator(fs::u8path(folder), ec)) {
        const std::string candidate = entry.path().filename().string();
        // Bytes are compared after tolower, so only single-byte case differences match; the first
        // regular file found in directory order is returned.
        if (candidate.size() == name.size()
            && std::equal(candidate.begin(), candidate.end(), name.begin(),
                          [&](char a, char b) { return lower(a) == lower(b); })
            && entry.is_regular_file(ec))
            return entry.path().string();
    }
    return {};
}

std::string IncludeTrailingDelimiter(const std::string& path)
{
    if (!path.empty() && path.back() == kPathDelimiter)
        return path;
    return path + kPathDelimiter;
}

std::string ExtractFilePath(const std::string& path)
{
    const auto slash = path.find_last_of(kPathDelimiter);
    // The delimiter is kept: "a/b/c.txt" gives "a/b/", and a bare "c.txt" gives empty text.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& path)
{
    const auto slash = path.find_last_of(kPathDelimiter);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteFileAtomic(const std::string& path, const std::string& content)
{
    const fs::path target = fs::u8path(path);
    std::random_device rd;
    // The temporary name is the target's name plus ".tmp" and a random number, kept in the same
    // folder so the later rename replaces the target in place.
    const fs::path temp = target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(rd()));
    {
        // Written through a descriptor so the data can be forced to the disk before
        // the rename: after a crash the target is the old file or the whole new one.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const char* data = content.data();
        size_t left = content.size();
        bool ok = true;
        while (ok && left > 0) {
            const ssize_t n = ::write(fd, data, left);
            // An interrupted write is retried; a failed or zero-byte write ends the loop with ok
            // false.
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            if (ok) {
                data += n;
                left -= static_cast<size_t>(n);
            }
        }
        ok = ok && ::fsync(fd) == 0;
        // close runs even after a failed write or fsync, so the descriptor is always released; a
        // failed close also counts as failure.
        ok = (::close(fd) == 0) && ok;
        if (!ok) {
            std::error_code ignore;
            fs::remove(temp, ignore);
            return false;
        }
    }
    std::error_code ec;
    // Renaming over an existing file replaces it in one step, which is what leaves the target
    // either old or new.
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignore;
        fs::remove(temp, ignore);
        return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(fs::u8path(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only a read error fails; an empty file gives an empty string.
    if (in.bad())
        return std::nullopt;
    return buffer.str();
}

std::optional<std::int64_t> FileModificationTime(const std::string& path)
{
    std::error_code ec;
    const auto time = fs::last_write_time(fs::u8path(path), ec);
    if (ec)
        return std::nullopt;
    // file_clock and system_clock may have different epochs, so the time is converted before
    // counting seconds since 1970.
    const auto system = std::chrono::file_clock::to_sys(time);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

bool SetFileModificationTime(const std::string& path, std::int64_t secondsSince1970)
{
    const auto system = std::chrono::system_clock::time_point(std::chrono::seconds(secondsSince1970));
    std::error_code ec;
    fs::last_write_time(fs::u8path(path), std::chrono::file_clock::from_sys(system), ec);
    return !ec;
}

bool IsFileReadOnly(const std::string& path)
{
    std::error_code ec;
    const auto status = fs::status(fs::u8path(path), ec);
    if (ec)
        return false;
    const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & write) == fs::perms::none;
}

bool SetFileReadOnly(const std::string& path, bool readOnly)
{
    std::error_code ec;
    // Only the owner's write bit changes, so clearing read-only does not give group or others
    // write access; IsFileReadOnly then reports false because the owner bit is set.
    const auto write = fs::perms::owner_write;
    fs::permissions(fs::u8path(path), write, readOnly ? fs::perm_options::remove : fs::perm_options::add, ec);
    return !ec;
}

std::string RunningProgramFile()
{
    std::error_code ec;
    // Reads the /proc link to the executable; where that link cannot be read the result is empty.
    const auto self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace kdv
