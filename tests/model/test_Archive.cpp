// Archive items: the byte encodings, the code page, the escaping of ";" and the
// refusal of anything cut short or garbled.
#include "model/Archive.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace kdv {
namespace {

// Returns the archive's bytes as a string, so expectations can be written as string literals with
// embedded bytes.
std::string Bytes(const TArchive& archive)
{
    return archive.BytesAsString();
}

TEST(Archive, ItemsHaveTheirFileEncodings)
{
    TArchive out;
    out.WriteText("V1.2");
    out.WriteFlag(true);
    out.WriteFlag(false);
    out.WriteInteger(4711);
    out.WriteInteger(-2);
    out.WriteReal(1.0);
    out.WriteText("");
    // Each item has its own fixed encoding. A text ends in ";" and a flag is one byte, 1 or 0. An
    // integer is four bytes, low byte first: 4711 = 0x1267 gives 67 12 00 00, and -2 gives FE FF
    // FF FF in two's complement. A real takes ten bytes, and the empty text is the terminator
    // alone.
    const std::string expected = std::string("V1.2;") + '\x01' + '\x00' + std::string("\x67\x12\x00\x00", 4)
        + std::string("\xFE\xFF\xFF\xFF", 4) + std::string("\0\0\0\0\0\0\0\x80\xFF\x3F", 10) + ";";
    EXPECT_EQ(Bytes(out), expected);

    // Items must be read back in the order they were written; AtEnd then confirms that no byte was
    // left over.
    TArchive in = TArchive::FromString(expected);
    EXPECT_EQ(in.ReadText(), "V1.2");
    EXPECT_TRUE(in.ReadFlag());
    EXPECT_FALSE(in.ReadFlag());
    EXPECT_EQ(in.ReadInteger(), 4711);
    EXPECT_EQ(in.ReadInteger(), -2);
    EXPECT_EQ(in.ReadReal(), 1.0);
    EXPECT_EQ(in.ReadText(), "");
    EXPECT_TRUE(in.AtEnd());
}

TEST(Archive, RealsRoundTripBitForBit)
{
    // The values cover both zeros, the ends of the double range, a subnormal and fractions with no
    // exact binary form, so any lossy conversion would show.
    const double values[] = { 0.0, -0.0, 1.0, -2.5, 1e-12, 1e300, 0.1, DBL_MAX, -DBL_MAX, DBL_MIN,
        4.9406564584124654e-324, 1.0 / 3.0, -123456.789 };
    for (double v : values) {
        TArchive out;
        out.WriteReal(v);
        ASSERT_EQ(out.Bytes().size(), 10u);
        TArchive in(out.Bytes());
        const double back = in.ReadReal();
        // Compared with memcmp rather than ==, because == treats 0.0 and -0.0 as equal and would
        // miss a lost sign bit.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
    }
}

TEST(Archive, TextsAreWrittenInTheWesternCodePage)
{
    TArchive out;
    // Characters outside the code page, here the omega and the CJK character, are written as '?'.
    // The characters ö, ß and € each become a single byte.
    out.WriteText("Größe 5 €");
    out.WriteText("Ω-Motor 中");
    EXPECT_EQ(Bytes(out),
        "Gr\xF6\xDF"
        "e 5 \x80;?-Motor ?;");
    TArchive in(out.Bytes());
    EXPECT_EQ(in.ReadText(), "Größe 5 €");
    // The substitution is lossy: the text read back holds '?' where the unrepresentable characters
    // stood.
    EXPECT_EQ(in.ReadText(), "?-Motor ?");
}

TEST(Archive, SemicolonsInTextsSurviveAndPlainTextsStayByteIdentical)
{
    // A ';' in a text becomes 0x1A followed by '1', and a literal 0x1A becomes 0x1A followed by
    // '0', so the only raw ';' left is the terminator. For "escape then one", 0x1A then '1' is
    // written as 0x1A '0' '1', which reads back as the escape byte and a plain '1', not as a
    // semicolon.
    struct Case {
        const char* name;
        std::string text;
        std::string written; // bytes of the item, terminator included
    } cases[] = {
        { "plain", "idDrive", "idDrive;" },
        { "empty", "", ";" },
        { "umlaut", "Förderband", "F\xF6rderband;" },
        { "one semicolon", "a;b",
            "a\x1A"
            "1b;" },
        { "only semicolons", ";;",
            "\x1A"
            "1\x1A"
            "1;" },
        { "escape byte", "\x1A",
            "\x1A"
            "0;" },
        { "escape then one",
            "\x1A"
            "1",
            "\x1A"
            "01;" },
        { "escape then zero",
            "\x1A"
            "0",
            "\x1A"
            "00;" },
        { "mixed", "x\x1A;y;",
            "x\x1A"
            "0\x1A"
            "1y\x1A"
            "1;" },
    };
    for (const Case& c : cases) {
        TArchive out;
        out.WriteText(c.text);
        out.WriteInteger(7); // the next item must still be found where it stands
        // Only the prefix holding the text item is compared, because the integer's four bytes
        // follow it.
        EXPECT_EQ(Bytes(out).substr(0, c.written.size()), c.written) << c.name;
        TArchive in(out.Bytes());
        EXPECT_EQ(in.ReadText(), c.text) << c.name;
        EXPECT_EQ(in.ReadInteger(), 7) << c.name;
        EXPECT_TRUE(in.AtEnd()) << c.name;
    }
}

TEST(Archive, AnEscapeByteOfAnOlderWriterIsKeptAsItStands)
{
    // A 0x1A followed by neither '0' nor '1' is no escape. The reader keeps it and the byte after
    // it unchanged, including the lone 0x1A right before a terminator.
    TArchive in = TArchive::FromString("a\x1A"
                                       "b;\x1A;");
    EXPECT_EQ(in.ReadText(),
        "a\x1A"
        "b");
    EXPECT_EQ(in.ReadText(), "\x1A");
}

TEST(Archive, ItemsCutShortOrGarbledAreArchiveErrors)
{
    // Every item kind has a refusal case. A text needs its terminator, a flag must be exactly 0 or
    // 1, an integer needs four bytes and a real ten, and a count may not be negative (four FF
    // bytes are -1).
    struct Case {
        const char* name;
        std::string bytes;
        int item; // 0 text, 1 flag, 2 integer, 3 real, 4 count
    } cases[] = {
        { "empty text", "", 0 },
        { "text without terminator", "abc", 0 },
        { "empty flag", "", 1 },
        { "flag 2", "\x02", 1 },
        { "flag 0xFF", "\xFF", 1 },
        { "integer of 3 bytes", std::string("\x01\x02\x03"), 2 },
        { "real of 9 bytes", std::string(9, '\0'), 3 },
        { "real infinity", std::string("\0\0\0\0\0\0\0\x80\xFF\x7F", 10), 3 },
        { "real NaN", std::string("\0\0\0\0\0\0\0\xC0\xFF\x7F", 10), 3 },
        { "real beyond double", std::string("\0\0\0\0\0\0\0\x80\xFF\x43", 10), 3 },
        { "real unnormal", std::string("\0\0\0\0\0\0\0\x40\xFF\x3F", 10), 3 },
        { "negative count", std::string("\xFF\xFF\xFF\xFF", 4), 4 },
    };
    for (const Case& c : cases) {
        // Reals are refused when their exponent bytes are all ones (infinity, NaN) or when the
        // value is beyond the double range. Since 1.0 carries exponent 0x3FFF, exponent 0x43FF is
        // 2^1024. They are also refused when the top mantissa bit is clear under a nonzero
        // exponent.
        TArchive in = TArchive::FromString(c.bytes);
        switch (c.item) {
        case 0:
            EXPECT_THROW(in.ReadText(), ArchiveError) << c.name;
            break;
        case 1:
            EXPECT_THROW(in.ReadFlag(), ArchiveError) << c.name;
            break;
        case 2:
            EXPECT_THROW(in.ReadInteger(), ArchiveError) << c.name;
            break;
        case 3:
            EXPECT_THROW(in.ReadReal(), ArchiveError) << c.name;
            break;
        default:
            EXPECT_THROW(in.ReadCount(), ArchiveError) << c.name;
            break;
        }
    }
}

TEST(Archive, NonFiniteRealsAreNeverWritten)
{
    TArchive out;
    // Infinity and NaN are refused at write time, matching the reader's refusal of them.
    EXPECT_THROW(out.WriteReal(std::numeric_limits<double>::infinity()), ArchiveError);
    EXPECT_THROW(out.WriteReal(std::numeric_limits<double>::quiet_NaN()), ArchiveError);
    // A refused real leaves no partial bytes in the archive.
    EXPECT_TRUE(out.Bytes().empty());
}

TEST(Archive, DepthGuardRefusesDeepNesting)
{
    TArchive archive;
    std::vector<std::unique_ptr<TArchive::DepthGuard>> guards;
    // Exactly kMaxArchiveDepth guards may be alive at once; each one stays alive in the vector
    // until it is popped.
    for (int i = 0; i < kMaxArchiveDepth; ++i)
        guards.push_back(std::make_unique<TArchive::DepthGuard>(archive));
    // One guard beyond the limit throws from its constructor.
    EXPECT_THROW(TArchive::DepthGuard extra(archive), ArchiveError);
    // Destroying a guard gives its level back, so a new guard fits again.
    guards.pop_back();
    EXPECT_NO_THROW(TArchive::DepthGuard again(archive));
}

} // namespace
} // namespace kdv
