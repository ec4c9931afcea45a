#pragma once
// Reading update packages (ZIP archives) safely: every entry of every package is
// checked before the first byte is written, and unpacking goes into a staging
// folder only; UpdateInstaller.h moves the staged files into place.
//
// An entry is refused when its stored path is absolute, names a drive ("C:"),
// contains a backslash, a control character, an empty, "." or ".." part, when it
// is a symbolic link or another special file, when it asks for set-user-id,
// set-group-id or sticky bits or for write permission of the group or of others,
// when it is encrypted or compressed other than stored or deflated, when its path
// appears twice (also across the packages of one update) or is both a file and a
// folder, when it names one of the launcher's own files in the program folder,
// when the place it would be written to resolves outside the program folder
// (through a link already there), or when a folder stands where a file goes or a
// file where a folder goes. One refused entry refuses the whole update.
//
// Before anything is written, the unpacked sizes the packages declare must stay
// within an absolute limit, within a ratio to the downloaded bytes (so that a
// small download cannot fill the disk) and within the free space of the program
// folder. While unpacking, an entry that yields more bytes than it declared, fewer,
// or bytes whose CRC-32 differs from the stored one is damaged, and so is the
// update. The modes of the installed files are fixed, whatever the package stored:
// 0755 for the programs at the top of the program folder, 0644 for every other
// file and 0755 for folders.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kdv {

/// What an update may unpack to.
struct TInstallLimits {
    std::uint64_t maxTotalBytes = 1ull << 30;  ///< unpacked bytes of the whole update
    int maxEntries = 20000;                    ///< entries of one package
    std::uint64_t maxRatio = 100;              ///< unpacked bytes per downloaded byte
    std::uint64_t spareBytes = 16ull << 20;    ///< free space left over after unpacking
    /// The free bytes of the file system holding a folder; empty: the system's figure.
    std::function<std::optional<std::uint64_t>(const std::string& folder)> freeBytes;
};

/// Why an update was not installed.
enum class TInstallFault {
    None,
    Refused,  ///< a forbidden name, type, mode or size, or a damaged package
    NoSpace,  ///< not enough free space in the program folder
    Failed,   ///< the file system refused an operation, or another launcher is installing
};

/// Called before every file-system action of an install, with the action's name
/// ("stage", "journal", "mkdir", "backup", "place", "switched", "commit", "clean",
/// "unswitch", "restore", "rmdir", "unjournal"); returning false makes the action
/// fail as if the file system had refused it. Tests use it to interrupt or break an
/// install at a chosen point; the programs leave it empty.
using TActionHook = std::function<bool(std::string_view action)>;

/// One entry of a checked update.
struct TPackageEntry {
    std::string relative;  ///< "/" between parts, no trailing "/"
    bool folder = false;
    unsigned mode = 0644;  ///< the mode it is installed with
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    std::size_t archive = 0;
    std::uint64_t offset = 0;  ///< where the entry is found in its archive
};

/// The packages of one update, checked and then unpacked into a staging folder.
class TPackageSet {
public:
    using Step = std::function<void(int done, int total)>;

    /// Reads and checks every entry of the archives against the program folder
    /// (canonical) and the limits; writes nothing.
    bool Read(const std::vector<std::string>& archives, const std::filesystem::path& base,
              const TInstallLimits& limits);
    /// Unpacks every file into `staging` (an empty folder), checking sizes and CRCs.
    bool Stage(const std::filesystem::path& staging, const TActionHook& hook, const Step& step);

    const std::vector<TPackageEntry>& Entries() const { return entries_; }
    TInstallFault Fault() const { return fault_; }
    const std::string& Error() const { return error_; }

private:
    bool Fail(TInstallFault fault, std::string why);

    std::vector<std::string> archives_;
    std::vector<TPackageEntry> entries_;
    TInstallFault fault_ = TInstallFault::None;
    std::string error_;
};

/// The stored path of an entry as a relative path with "/" between its parts (a
/// trailing "/" marks a folder); no value when the path is one the launcher refuses.
std::optional<std::string> SafeEntryPath(const std::string& storedName);

/// Whether a relative path names one of the launcher's own files in the program
/// folder (its staging, backup, journal and release state), which no package may write.
bool IsLauncherOwnPath(std::string_view relative);

/// The mode a file at this relative path is installed with.
unsigned InstalledFileMode(std::string_view relative);

}  // namespace kdv
