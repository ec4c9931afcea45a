/*
 * Implements the item stream. Writers append escaped Windows-1252 text with its terminator, flags,
 * little-endian integers and 80-bit reals to FBytes. Readers advance FPos through the same buffer
 * and throw ArchiveError instead of reading past it or accepting a bad value. Take is the single
 * bounds check for fixed-size items, ReadText scans for the terminator itself, and DepthGuard
 * counts container nesting on the archive.
 */
#include "model/Archive.h"

#include "platform/CodePage1252.h"
#include "platform/Extended80.h"

#include <cmath>

namespace kdv {

// Shared by all archives rather than held per TArchive; the document code sets it when creating or
// reading a document.
std::string FileVersion = kCurrentFileVersion;

namespace {

constexpr char kTerminator = ';';
constexpr char kEscape = '\x1A';
constexpr char kEscapedTerminator = '1';
constexpr char kEscapedEscape = '0';

} // namespace

std::string EscapeTextItem(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        if (c == kTerminator) {
            out += kEscape;
            out += kEscapedTerminator;
        } else if (c == kEscape) {
            out += kEscape;
            out += kEscapedEscape;
        } else {
            out += c;
        }
    }
    return out;
}

std::string UnescapeTextItem(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A lone 0x1A as the last byte has no partner and is copied as it is. Example: 'a', 0x1A,
        // '1', 'b' become "a;b", while 0x1A, 'x' stays two bytes.
        if (bytes[i] == kEscape && i + 1 < bytes.size()) {
            if (bytes[i + 1] == kEscapedTerminator) {
                out += kTerminator;
                ++i;
                continue;
            }
            if (bytes[i + 1] == kEscapedEscape) {
                out += kEscape;
                ++i;
                continue;
            }
        }
        out += bytes[i];
    }
    return out;
}

TArchive::TArchive(std::vector<std::uint8_t> bytes)
    : FBytes(std::move(bytes))
{
}

TArchive TArchive::FromString(std::string_view bytes)
{
    return TArchive(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void TArchive::WriteText(std::string_view utf8)
{
    // Escaping after the code-page conversion works on the 8-bit bytes, so the terminator appended
    // next is the only raw ';' in the item.
    const std::string item = EscapeTextItem(Utf8ToCp1252(utf8));
    FBytes.insert(FBytes.end(), item.begin(), item.end());
    FBytes.push_back(static_cast<std::uint8_t>(kTerminator));
}

void TArchive::WriteFlag(bool value)
{
    FBytes.push_back(value ? 1 : 0);
}

void TArchive::WriteInteger(std::int32_t value)
{
    // Byte i takes bits 8i to 8i+7, lowest first: -2 is written FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        FBytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void TArchive::WriteReal(double value)
{
    // Checked before anything is appended, so a refused value leaves the buffer unchanged.
    if (!std::isfinite(value))
        throw ArchiveError("a real that is not finite cannot be written");
    const Extended80Bytes bytes = DoubleToExtended80(value);
    FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
}

const std::uint8_t* TArchive::Take(size_t count, const char* what)
{
    // Comparing with Remaining rather than adding count to FPos cannot wrap around; on failure
    // FPos stays where it was.
    if (Remaining() < count)
        throw ArchiveError(std::string("project file ends inside ") + what);
    const std::uint8_t* start = FBytes.data() + FPos;
    FPos += count;
    return start;
}

std::string TArchive::ReadText()
{
    size_t end = FPos;
    while (end < FBytes.size() && FBytes[end] != static_cast<std::uint8_t>(kTerminator))
        ++end;
    // The scan reached the end without a terminator; FPos is left unchanged.
    if (end >= FBytes.size())
        throw ArchiveError("project file ends inside a text item");
    const std::string_view raw(reinterpret_cast<const char*>(FBytes.data()) + FPos, end - FPos);
    // Steps past the ';' so that the next read starts at the following item.
    FPos = end + 1;
    return Cp1252ToUtf8(UnescapeTextItem(raw));
}

bool TArchive::ReadFlag()
{
    const std::uint8_t byte = *Take(1, "a flag");
    if (byte > 1)
        throw ArchiveError("flag byte is neither 0 nor 1");
    return byte == 1;
}

std::int32_t TArchive::ReadInteger()
{
    const std::uint8_t* bytes = Take(4, "an integer");
    std::uint32_t bits = 0;
    // Rebuilds the value from the highest byte down, the inverse of WriteInteger: FE FF FF FF
    // gives 0xFFFFFFFE, which the cast turns back into -2.
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | bytes[i];
    return static_cast<std::int32_t>(bits);
}

std::int32_t TArchive::ReadCount()
{
    const std::int32_t count = ReadInteger();
    if (count < 0)
        throw ArchiveError("negative count in project file");
    return count;
}

double TArchive::ReadReal()
{
    const std::uint8_t* bytes = Take(10, "a real");
    double value = 0;
    // Every status other than Ok ends in ArchiveError; Invalid leaves the switch and gets the
    // generic message.
    switch (Extended80ToDouble(bytes, value)) {
    case Extended80Status::Ok:
        return value;
    case Extended80Status::Overflow:
        throw ArchiveError("real beyond the double range in project file");
    case Extended80Status::Infinity:
    case Extended80Status::NaN:
        throw ArchiveError("real that is not finite in project file");
    case Extended80Status::Invalid:
        break;
    }
    throw ArchiveError("invalid real encoding in project file");
}

TArchive::DepthGuard::DepthGuard(TArchive& archive)
    : FArchive(archive)
{
    // The depth is checked before it is incremented, so at most kMaxArchiveDepth guards exist at
    // once; a guard whose constructor threw never runs its decrementing destructor.
    if (FArchive.FDepth >= kMaxArchiveDepth)
        throw ArchiveError("project file nests containers too deep");
    ++FArchive.FDepth;
}

} // namespace kdv
