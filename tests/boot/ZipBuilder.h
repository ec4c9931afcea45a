#pragma once
// Builds ZIP archives for the launcher's tests with minizip's writer, so every
// package a test serves is readable code. Stored names are written exactly as
// given ("../evil", "/abs", "a\\b"), which is what the unpacking must refuse.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kdv::test {

struct ZipItem {
    ZipItem(std::string n, std::string c, std::optional<unsigned> mode = std::nullopt)
        : name(std::move(n)), content(std::move(c)), unixMode(mode)
    {
    }
    std::string name;
    std::string content;
    std::optional<unsigned> unixMode;  ///< full st_mode (type and permissions) as a Unix packer stores it
};

/// The archive's bytes.
std::string BuildZip(const std::vector<ZipItem>& items);

/// Changes what the archive's headers (the entry's local header and its central
/// directory record) say about an entry: its unpacked size and its CRC-32. The data
/// stays as it is, so the entry lies about itself.
void PatchEntry(std::string& zip, const std::string& name, std::optional<std::uint32_t> size,
                std::optional<std::uint32_t> crc);

}  // namespace kdv::test
