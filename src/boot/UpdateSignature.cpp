/*
 * Holds the Ed25519 public keys that may sign update manifests and checks detached signatures
 * against them. Load gathers the small "*.pub" files of a folder in sorted path order and hands
 * each text to Add. Add parses PEM with OpenSSL and keeps only Ed25519 keys, each owned by a Key
 * wrapper that frees it on destruction. Verify accepts a signature when any kept key verifies it
 * over the message bytes. DecodeSignatureText turns the one-line base64 text of a signature file
 * into the 64 raw bytes Verify expects.
 */
#include "boot/UpdateSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <filesystem>

#include "platform/FileSystem.h"

namespace fs = std::filesystem;

namespace kdv {

namespace {

// A key file is a few lines of PEM; anything much larger is not one.
constexpr std::uintmax_t kMaxKeyFileBytes = 8 * 1024;
// An Ed25519 signature is 64 bytes; Verify and DecodeSignatureText both reject any other length.
constexpr std::size_t kSignatureBytes = 64;

// Maps one character of the standard base64 alphabet to its 6-bit value; anything else, including
// '=' and the URL-safe '-' and '_', gives -1.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// The ring holds these through unique_ptr, so each EVP_PKEY is freed once, when its entry is
// destroyed; moving a ring moves the pointers and frees nothing.
struct TUpdateKeyRing::Key {
    EVP_PKEY* key = nullptr;
    ~Key() { EVP_PKEY_free(key); }
};

// These are defined here, where Key is complete, because destroying a unique_ptr<Key> needs the
// full type.
TUpdateKeyRing::TUpdateKeyRing() = default;
TUpdateKeyRing::~TUpdateKeyRing() = default;
TUpdateKeyRing::TUpdateKeyRing(TUpdateKeyRing&&) noexcept = default;
TUpdateKeyRing& TUpdateKeyRing::operator=(TUpdateKeyRing&&) noexcept = default;

TUpdateKeyRing TUpdateKeyRing::Load(const std::string& folder)
{
    TUpdateKeyRing ring;
    std::error_code ec;
    std::vector<fs::path> files;
    // Errors land in ec instead of being thrown, so a missing or unreadable folder just ends the
    // loop and yields an empty ring.
    for (fs::directory_iterator it(fs::u8path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        // The size is checked before any read, so an oversized file is never loaded; a size that
        // cannot be read comes back as uintmax_t(-1), and the file is skipped.
        if (path.extension() == ".pub" && it->is_regular_file(ec) && it->file_size(ec) <= kMaxKeyFileBytes)
            files.push_back(path);
    }
    // Sorting fixes the order in which Verify tries the keys, whatever order the directory lists
    // its entries in.
    std::sort(files.begin(), files.end());
    // Files that cannot be read or hold no Ed25519 key are skipped silently, since Add's result is
    // ignored here.
    for (const fs::path& file : files)
        if (const auto text = ReadFile(file.string()))
            ring.Add(*text);
    return ring;
}

bool TUpdateKeyRing::Add(std::string_view pem)
{
    // The same size limit as in Load also keeps the int cast below from overflowing.
    if (pem.empty() || pem.size() > kMaxKeyFileBytes)
        return false;
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio)
        return false;
    // The memory BIO is freed as soon as parsing is done, whether or not a key came out of it.
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key)
        return false;
    // Any other key type, such as RSA, is freed and refused, so Verify only ever works with
    // Ed25519 keys.
    if (EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        return false;
    }
    auto entry = std::make_unique<Key>();
    entry->key = key;
    keys_.push_back(std::move(entry));
    return true;
}

std::size_t TUpdateKeyRing::Count() const
{
    return keys_.size();
}

bool TUpdateKeyRing::Verify(std::string_view message, std::string_view signature) const
{
    // A wrong length fails before any key is tried.
    if (signature.size() != kSignatureBytes)
        return false;
    for (const auto& entry : keys_) {
        // Each key gets a fresh context; if one cannot be made, verification fails outright
        // instead of trying the remaining keys.
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        if (!ctx)
            return false;
        // Ed25519 signs the message itself: no separate digest is named.
        const bool ok = EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, entry->key) == 1
            && EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                                reinterpret_cast<const unsigned char*>(message.data()), message.size())
                == 1;
        EVP_MD_CTX_free(ctx);
        // The first key that verifies wins; with no keys loaded the loop never runs and the result
        // is false.
        if (ok)
            return true;
    }
    return false;
}

std::optional<std::string> DecodeSignatureText(std::string_view text)
{
    // Blanks, tabs and line ends around the text are dropped; any inside it make the length or
    // alphabet check fail.
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // 64 bytes are 88 base64 characters, the last two of them padding.
    if (text.size() != 88 || text.substr(86) != "==")
        return std::nullopt;
    std::string bytes;
    std::uint32_t bits = 0;
    int count = 0;
    // Decodes 86 characters, 516 bits: each character adds 6 bits, and whenever at least 8 are
    // pending the top 8 become a byte, giving exactly 64 bytes with 4 bits left over.
    for (char c : text.substr(0, 86)) {
        const int value = Base64Value(c);
        if (value < 0)
            return std::nullopt;
        // Bits above those still pending may be shifted out of the 32-bit value; only the low
        // count bits are ever read, so nothing needed is lost.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xff);
        }
    }
    // The four bits left over from the last character must be zero (one spelling per signature).
    if (bytes.size() != kSignatureBytes || (bits & ((1u << count) - 1)) != 0)
        return std::nullopt;
    return bytes;
}

}  // namespace kdv
