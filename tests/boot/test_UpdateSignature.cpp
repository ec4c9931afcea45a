/*
 * Checks the update-signature code: a key ring of public keys verifies a manifest against a raw
 * 64-byte signature, and DecodeSignatureText turns the signature file's text into those raw bytes.
 * Signatures come from test::UpdateSigner, and its Sign output is decoded before use, so Verify is
 * always given raw bytes. Each verification case changes one thing against a good pair. The
 * loading case shows which entries of a key folder become keys.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <filesystem>

#include "boot/UpdateSignature.h"
#include "boot/UpdateSigner.h"
#include "support/TempDir.h"

namespace kdv {
namespace {

using test::UpdateSigner;

// A public key of another kind (ECDSA P-256) in PEM form.
std::string OtherKindOfKey()
{
    // The key is written out as PEM so the ring meets a well-formed public key whose algorithm
    // differs from that of the signer keys.
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char* data = nullptr;
    // BIO_get_mem_data points into the BIO's own buffer, so the bytes are copied into pem before
    // BIO_free releases it.
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

std::string SignatureOf(const UpdateSigner& signer, const std::string& message)
{
    // If the signer's text fails to decode, the signature becomes empty, and the "no signature"
    // case shows that Verify rejects it.
    return DecodeSignatureText(signer.Sign(message)).value_or("");
}

struct VerifyCase {
    const char* what;
    std::string message;
    std::string signature;
    bool verifies;
};

TEST(UpdateSignature, AManifestVerifiesOnlyAsSignedAndOnlyWithAnInstalledKey)
{
    UpdateSigner release, stranger;
    TUpdateKeyRing ring;
    ASSERT_TRUE(ring.Add(release.PublicPem()));
    const std::string manifest = "[Update]\r\nSequence=4\r\nApp=2025-05-20\r\n";
    const std::string good = SignatureOf(release, manifest);
    std::string flipped = good;
    // Flipping the lowest bit of byte 10 keeps the length at 64, so only the cryptographic check
    // can reject it.
    flipped[10] = static_cast<char>(flipped[10] ^ 0x01);
    // The line-end and sequence cases show that the signed bytes are checked exactly as given,
    // with no normalising of the text.
    const VerifyCase cases[] = {
        {"as signed", manifest, good, true},
        {"one more byte", manifest + "\n", good, false},
        {"line ends changed", "[Update]\nSequence=4\nApp=2025-05-20\n", good, false},
        {"another release number", "[Update]\r\nSequence=5\r\nApp=2025-05-20\r\n", good, false},
        {"signed by a key the program does not know", manifest, SignatureOf(stranger, manifest), false},
        {"one bit of the signature changed", manifest, flipped, false},
        {"signature cut short", manifest, good.substr(0, 63), false},
        {"no signature", manifest, "", false},
        {"the signature of another manifest", manifest, SignatureOf(release, manifest + "x"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ring.Verify(c.message, c.signature), c.verifies) << c.what;
}

TEST(UpdateSignature, TheKeyRingHoldsEveryEd25519KeyOfTheFolder)
{
    UpdateSigner current, next, notInstalled, retired;
    test::TempDir dir;
    dir.Write("update-keys/2025.pub", current.PublicPem());
    dir.Write("update-keys/2026.pub", next.PublicPem());  // brought by a signed update before the switch
    dir.Write("update-keys/2024.pub", "");                 // retired: emptied by a later update
    dir.Write("update-keys/garbage.pub", "-----BEGIN PUBLIC KEY-----\nnonsense\n-----END PUBLIC KEY-----\n");
    dir.Write("update-keys/ecdsa.pub", OtherKindOfKey());
    dir.Write("update-keys/notes.txt", notInstalled.PublicPem());  // only "*.pub" files count
    std::filesystem::create_directories(dir.Path() / "update-keys/folder.pub");
    const TUpdateKeyRing ring = TUpdateKeyRing::Load(dir.Dir() + "update-keys");
    // Only current and next load, which gives a count of 2. The ring skips the empty file, the PEM
    // with undecodable content, the ECDSA key, the non-.pub file and the directory named .pub.
    EXPECT_EQ(ring.Count(), 2u);
    const std::string manifest = "[Update]\nSequence=9\n";
    EXPECT_TRUE(ring.Verify(manifest, SignatureOf(current, manifest)));
    EXPECT_TRUE(ring.Verify(manifest, SignatureOf(next, manifest)));
    EXPECT_FALSE(ring.Verify(manifest, SignatureOf(notInstalled, manifest)));
    EXPECT_FALSE(ring.Verify(manifest, SignatureOf(retired, manifest)));

    // A missing folder loads as an empty ring instead of failing, and an empty ring verifies
    // nothing.
    const TUpdateKeyRing none = TUpdateKeyRing::Load(dir.Dir() + "no-such-folder");
    EXPECT_EQ(none.Count(), 0u);
    EXPECT_FALSE(none.Verify(manifest, SignatureOf(current, manifest)));
}

struct TextCase {
    const char* what;
    std::string text;
    bool valid;
};

TEST(UpdateSignature, TheSignatureFileIsBase64OfSixtyFourBytes)
{
    // 64 bytes make 21 groups of three with one byte left over, so base64 gives 22 groups of four
    // characters, 88 in all, ending in two padding characters.
    const std::string bytes(64, '\x5a');
    const std::string text = test::Base64(bytes);
    ASSERT_EQ(text.size(), 88u);
    std::string lastBitsSet = text;
    // Index 85 is the second character of the last group. It carries the last byte's two low bits
    // and four bits that must be zero. 'B' sets one of those, so accepting it would let two texts
    // decode to the same bytes.
    lastBitsSet[85] = 'B';  // the four bits after the last byte are not zero
    const TextCase cases[] = {
        {"one line", text + "\n", true},
        {"white space around", "  " + text + "\r\n\n", true},
        {"no padding", text.substr(0, 86), false},
        {"one character short", text.substr(1), false},
        {"a character outside base64", text.substr(0, 40) + "*" + text.substr(41), false},
        {"base64 of 63 bytes", test::Base64(bytes.substr(1)), false},
        {"the raw bytes", bytes, false},
        {"two spellings of one signature", lastBitsSet, false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodeSignatureText(c.text);
        EXPECT_EQ(decoded.has_value(), c.valid) << c.what;
        // Content is compared only for valid cases, so a wrongly accepted text is reported once,
        // by the has_value check.
        if (decoded && c.valid) {
            EXPECT_EQ(*decoded, bytes) << c.what;
        }
    }
}

}  // namespace
}  // namespace kdv
