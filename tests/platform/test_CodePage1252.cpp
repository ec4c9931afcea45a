// Windows-1252 <-> UTF-8 for project-file texts.
#include "platform/CodePage1252.h"

#include <gtest/gtest.h>

namespace kdv {
namespace {

// All 256 byte values, the zero byte and the control bytes included, must come back unchanged. So
// the decoder may not send any two bytes to the same character, and the encoder must reverse every
// mapping the decoder makes.
TEST(CodePage1252, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

// Each case is checked in both directions, so a byte that decodes correctly but encodes to
// something else still fails.
TEST(CodePage1252, CharactersAndTheirBytes)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        { "ascii", "idDrive 12.5", "idDrive 12.5" },
        { "umlauts", "Größe",
            "Gr\xF6\xDF"
            "e" },
        { "accents", "Détail Español", "D\xE9tail Espa\xF1ol" },
        { "euro", "5 €", "5 \x80" },
        { "typographic", "„x“ – y…", "\x84x\x93 \x96 y\x85" },
        { "oe and Z caron", "Œž", "\x8C\x9E" },
        { "degree and micro", "°µ", "\xB0\xB5" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.name;
        EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8) << c.name;
    }
}

// A well-formed character that the code page lacks becomes one '?', however many UTF-8 bytes it
// uses (Ω, 中, the emoji). A malformed sequence instead gives one '?' per byte: the cut three-byte
// sequence, the overlong form and the surrogate give two, two and three.
TEST(CodePage1252, MissingCharactersAndBrokenSequencesBecomeQuestionMarks)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        { "greek", "Ω", "?" },
        { "chinese", "a中b", "a?b" },
        { "four-byte emoji", "x😀y", "x?y" },
        { "lone lead byte", "a\xC3", "a?" },
        { "cut three-byte sequence", "\xE2\x82", "??" },
        { "stray continuation", "\x80z", "?z" },
        { "overlong slash", "\xC0\xAF", "??" },
        { "surrogate", "\xED\xA0\x80", "???" },
    };
    // Only the encoding direction is checked, because these inputs have no byte form to decode
    // back from.
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.name;
}

} // namespace
} // namespace kdv
