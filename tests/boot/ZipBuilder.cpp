/*
 * Builds ZIP archives for tests with minizip, and rewrites the size and CRC fields an archive
 * records for one named entry. BuildZip writes the archive to a file in a temporary folder,
 * because minizip writes to a path, and returns the file's bytes. PatchEntry works on those
 * returned bytes, using little-endian Read32, Read16 and Write32. It rewrites the entry's local
 * header and its central directory record alike, so both agree on the false values.
 */
#include "boot/ZipBuilder.h"

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/TempDir.h"

namespace kdv::test {

std::string BuildZip(const std::vector<ZipItem>& items)
{
    TempDir dir;
    const std::string path = dir.File("built.zip");
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("zipOpen64");
    for (const ZipItem& item : items) {
        zip_fileinfo info{};
        // The upper byte stays 0 unless a mode is given, so readers do not read external_fa as
        // Unix mode bits.
        uLong madeBy = 20;
        if (item.unixMode) {
            madeBy = (3u << 8) | 20;  // made on Unix: the upper attribute half is st_mode
            // The mode fills the upper 16 bits of the external attributes; for example 0100755, a
            // regular file with rwxr-xr-x, ends up as 0100755 << 16.
            info.external_fa = static_cast<uLong>(*item.unixMode) << 16;
        }
        // Negative window bits give raw deflate data without a zlib header, which is the form a
        // ZIP entry stores.
        if (zipOpenNewFileInZip4_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                    nullptr, 0, madeBy, 0, 0)
            != ZIP_OK)
            throw std::runtime_error("zipOpenNewFileInZip");
        // An empty content writes no data, but the entry still exists with size 0.
        if (!item.content.empty())
            zipWriteInFileInZip(zip, item.content.data(), static_cast<unsigned>(item.content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return ReadFileBytes(path);
}

namespace {

// Little-endian: the bytes 50 4b 03 04 read as 0x04034b50. The caller keeps at + 3 inside the
// string.
std::uint32_t Read32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::uint16_t Read16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at])
                                      | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// Stores value little-endian over four existing bytes; it never grows the string.
void Write32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

void PatchEntry(std::string& zip, const std::string& name, std::optional<std::uint32_t> size,
                std::optional<std::uint32_t> crc)
{
    // Local header: signature, CRC at 14, unpacked size at 22, name length at 26, name at 30.
    // Central record: signature, CRC at 16, unpacked size at 24, name length at 28, name at 46.
    struct Header {
        std::uint32_t signature;
        std::size_t crcAt, sizeAt, nameLengthAt, nameAt;
    };
    int patched = 0;
    // The first signature marks a local header, the second a central directory record.
    for (const Header h : {Header{0x04034b50, 14, 22, 26, 30}, Header{0x02014b50, 16, 24, 28, 46}}) {
        // Keeping at + nameAt within the size makes every fixed field readable. A name running
        // past the end compares shorter and so does not match.
        for (std::size_t at = 0; at + h.nameAt <= zip.size(); ++at) {
            if (Read32(zip, at) != h.signature || Read16(zip, at + h.nameLengthAt) != name.size()
                || zip.compare(at + h.nameAt, name.size(), name) != 0)
                continue;
            if (size)
                Write32(zip, at + h.sizeAt, *size);
            if (crc)
                Write32(zip, at + h.crcAt, *crc);
            ++patched;
            // Only the first matching header of each kind is patched; a second entry with the same
            // name keeps its values.
            break;
        }
    }
    // Exactly 2 means one local header and one central record were found; anything else leaves the
    // caller with an archive that is only half changed.
    if (patched != 2)
        throw std::runtime_error("entry headers not found: " + name);
}

}  // namespace kdv::test
