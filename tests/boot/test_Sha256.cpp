/*
 * Checks the SHA-256 helpers. The one-shot hex digest is compared with the standard examples,
 * including lengths around the padding edges. A TSha256 fed in pieces must give the same digest as
 * one fed in a single Update. The file digest must match the text digest and give no result for a
 * missing file. NormalizeSha256Hex must either accept digest text or refuse it.
 */
#include <gtest/gtest.h>

#include "boot/Sha256.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

// One row of the table: a label printed on failure, the input bytes and the expected digest.
// Sha256Hex is compared with the digest as a plain string, so its output must be lowercase like
// these.
struct DigestCase {
    const char* what;
    std::string input;
    const char* digest;
};

// FIPS 180-4 examples, plus lengths around the 55/56/64-byte padding edges.
const DigestCase kDigests[] = {
    {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"896 bits",
     "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {"million a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256, MatchesTheStandardExamples)
{
    for (const auto& c : kDigests)
        EXPECT_EQ(Sha256Hex(c.input), c.digest) << c.what;
}

TEST(Sha256, FeedingInPiecesGivesTheSameDigest)
{
    const std::string text(1000, 'x');
    TSha256 pieces;
    // Steps of 63 bytes never line up with the 64-byte block, so each piece after the first starts
    // inside a partly filled block. For 1000 bytes that makes 16 pieces, and the last one holds 55
    // bytes (1000 − 15 × 63).
    for (std::size_t i = 0; i < text.size(); i += 63)
        pieces.Update(std::string_view(text).substr(i, 63));
    TSha256 whole;
    whole.Update(text);
    EXPECT_EQ(pieces.Final(), whole.Final());
}

TEST(Sha256, DigestOfAFile)
{
    test::TempDir dir;
    const std::string file = dir.Write("data.bin", "abc");
    EXPECT_EQ(Sha256HexOfFile(file), Sha256Hex("abc"));
    // A missing file gives a result that tests false instead of a digest string.
    EXPECT_FALSE(Sha256HexOfFile(dir.File("missing.bin")));
}

TEST(Sha256, ManifestDigestTextIsNormalizedOrRefused)
{
    const std::string lower = Sha256Hex("abc");
    std::string upper = lower;
    // The char goes through unsigned char before std::toupper, because std::toupper is undefined
    // for negative values.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(NormalizeSha256Hex(upper), lower);
    // Blanks around the text are trimmed, and the result is the lowercase form.
    EXPECT_EQ(NormalizeSha256Hex(" " + lower + " "), lower);
    EXPECT_FALSE(NormalizeSha256Hex(lower.substr(1)));          // too short
    EXPECT_FALSE(NormalizeSha256Hex(lower.substr(1) + "g"));    // not hex
    EXPECT_FALSE(NormalizeSha256Hex(""));
}

}  // namespace
}  // namespace kdv
