#pragma once
// The project file's item stream ("*.vanto").
//
// A project file is a plain sequence of items without any framing:
//   text item  the characters, one byte each in the Western 8-bit code page
//              (Windows-1252), ended by ";" (0x3B); no length. In memory texts are
//              UTF-8; a character the code page lacks is written as "?".
//   flag       1 byte, 0 or 1.
//   integer    4 bytes, signed, little-endian.
//   real       10 bytes, x87 80-bit extended, little-endian (platform/Extended80.h).
//
// Texts holding ";". Read plainly, a ";" inside a text would end the item early and
// every later item would be read from the wrong place. The writer therefore
// escapes two bytes inside a text item, using SUB (0x1A, the control meant to stand
// for a character that cannot be shown as it is):
//   ";"  is written as 0x1A '1'
//   0x1A is written as 0x1A '0'
// The reader undoes exactly these two pairs; a 0x1A followed by anything else is
// kept as it stands. Texts that hold neither ";" nor 0x1A, which is every text a
// user can type and every text older files hold, are written byte for byte as in
// the plain format, so such files stay identical and older files read as before.
//
// Reading never goes past the end of the buffer. A text item without its closing
// ";", a flag other than 0 or 1, a number cut short, a negative count, a real that
// is infinite, NaN or beyond the double range, and nesting deeper than
// kMaxArchiveDepth are corrupt-file errors (ArchiveError), never undefined
// behaviour.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kdv {

/// A project file that cannot be read: cut short, garbled or of an unknown layout.
class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

/// Version of the file being read, or "V1.2" for a new document. Reading code
/// compares it in plain character order ("V1.0" files hold no detail byte).
extern std::string FileVersion;
inline constexpr const char* kCurrentFileVersion = "V1.2";

/// Deepest nesting of containers a file may hold.
inline constexpr int kMaxArchiveDepth = 64;

/// An item reader over a byte buffer, or an item writer appending to one.
class TArchive {
public:
    /// An empty archive to write to.
    TArchive() = default;
    /// An archive that reads the given bytes from the start.
    explicit TArchive(std::vector<std::uint8_t> bytes);
    static TArchive FromString(std::string_view bytes);

    void WriteText(std::string_view utf8);
    void WriteFlag(bool value);
    void WriteInteger(std::int32_t value);
    /// Throws ArchiveError for an infinity or NaN, which no field may hold.
    void WriteReal(double value);

    std::string ReadText();
    bool ReadFlag();
    std::int32_t ReadInteger();
    /// A count: an integer that must not be negative.
    std::int32_t ReadCount();
    double ReadReal();

    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
    std::string BytesAsString() const { return std::string(FBytes.begin(), FBytes.end()); }
    size_t Position() const { return FPos; }
    size_t Remaining() const { return FBytes.size() - FPos; }
    bool AtEnd() const { return FPos >= FBytes.size(); }

    /// Nesting guard for reading containers: throws when the file nests too deep.
    class DepthGuard {
    public:
        explicit DepthGuard(TArchive& archive);
        ~DepthGuard() { --FArchive.FDepth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        TArchive& FArchive;
    };

private:
    const std::uint8_t* Take(size_t count, const char* what);

    std::vector<std::uint8_t> FBytes;
    size_t FPos = 0;
    int FDepth = 0;
};

/// The escaping of ";" in text items (see the top of this file), on 8-bit texts.
std::string EscapeTextItem(std::string_view bytes);
std::string UnescapeTextItem(std::string_view bytes);

} // namespace kdv
