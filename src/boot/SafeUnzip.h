#pragma once
// Unpacking of an update package into the program folder, safe by construction.
//
// An entry is refused when its stored path is absolute, names a drive ("C:"),
// contains a backslash, a control character, an empty, "." or ".." part, when it
// is a symbolic link or another special file, or when the place it would be written
// to resolves outside the target folder (through a link already there). One refused
// entry refuses the whole package before anything is written.
//
// The entries are first written into a fresh staging folder inside the target
// folder (same file system), with their CRC checked and a limit on the unpacked
// size. Only when every entry is complete are the files renamed into place; a file
// they replace is first moved aside and put back should a later rename fail. So an
// interrupted or refused update leaves the old installation as it was, and the
// staging folder is removed in every case.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kdv {

class TPackageExtractor {
public:
    /// Called after each entry with the entries done and the entry count.
    using Step = std::function<void(int done, int total)>;

    virtual ~TPackageExtractor() = default;
    /// Unpacks every entry of the archive into the folder, keeping the stored paths.
    virtual bool Extract(const std::string& archive, const std::string& targetDir, const Step& step) = 0;
};

class TSafeZipExtractor final : public TPackageExtractor {
public:
    struct Limits {
        std::uint64_t maxTotalBytes = 1ull << 30;  ///< unpacked bytes of the whole package
        int maxEntries = 20000;
    };

    TSafeZipExtractor() = default;
    explicit TSafeZipExtractor(Limits limits) : limits_(limits) {}
    bool Extract(const std::string& archive, const std::string& targetDir, const Step& step) override;
    /// Why the last Extract failed (for tests and diagnostics).
    const std::string& LastError() const { return error_; }

private:
    bool Fail(std::string why);

    Limits limits_;
    std::string error_;
};

/// The stored path of an entry as a relative path with "/" between its parts (a
/// trailing "/" marks a folder); no value when the path is one the extractor refuses.
std::optional<std::string> SafeEntryPath(const std::string& storedName);

}  // namespace kdv
