/*
 * Computes SHA-256 through OpenSSL's EVP interface. TSha256 keeps an EVP_MD_CTX in a private
 * Context, fed by Update and finished once by Final. The free functions hash a string or a file
 * read in 64 KiB chunks and give lowercase hex. NormalizeSha256Hex turns a digest text into that
 * same form so that the two can be compared as strings.
 */
#include "boot/Sha256.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace kdv {

struct TSha256::Context {
    EVP_MD_CTX* ctx = nullptr;
    // EVP_MD_CTX_free accepts null, so a failed EVP_MD_CTX_new is still released cleanly.
    ~Context() { EVP_MD_CTX_free(ctx); }
};

TSha256::TSha256() : context_(std::make_unique<Context>())
{
    // If this throws, context_ is already built, and its destructor frees the context.
    context_->ctx = EVP_MD_CTX_new();
    if (!context_->ctx || EVP_DigestInit_ex(context_->ctx, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
}

// Defined here, where Context is complete, as unique_ptr requires for its deleter.
TSha256::~TSha256() = default;

void TSha256::Update(const void* data, std::size_t size)
{
    if (size > 0)
        EVP_DigestUpdate(context_->ctx, data, size);
}

std::array<std::uint8_t, 32> TSha256::Final()
{
    std::array<std::uint8_t, 32> digest{};
    unsigned length = 0;
    // SHA-256 always yields 32 bytes, so `length` is not checked.
    EVP_DigestFinal_ex(context_->ctx, digest.data(), &length);
    return digest;
}

namespace {

std::string Hex(const std::array<std::uint8_t, 32>& digest)
{
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    for (std::uint8_t b : digest) {
        // The high nibble comes first: byte 0xa5 becomes "a5", giving 64 characters in all.
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes)
{
    TSha256 sha;
    sha.Update(bytes);
    return Hex(sha.Final());
}

std::optional<std::string> Sha256HexOfFile(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    TSha256 sha;
    std::vector<char> chunk(64 * 1024);
    // The last read sets eof and fail, but gcount still reports its partial bytes, so they are
    // hashed.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = in.gcount();
        if (got > 0)
            sha.Update(chunk.data(), static_cast<std::size_t>(got));
    }
    // Only bad() means a read error. The eof and fail flags at the end of the file are the normal
    // way the loop ends.
    if (in.bad())
        return std::nullopt;
    return Hex(sha.Final());
}

std::optional<std::string> NormalizeSha256Hex(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // A trailing '\r' is also trimmed, so a line ending in CRLF still matches.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.size() != 64)
        return std::nullopt;
    std::string lower;
    lower.reserve(64);
    for (char c : text) {
        if (c >= '0' && c <= '9')
            lower += c;
        else if (c >= 'a' && c <= 'f')
            lower += c;
        else if (c >= 'A' && c <= 'F')
            lower += static_cast<char>(c - 'A' + 'a');
        else
            return std::nullopt;
    }
    return lower;
}

}  // namespace kdv
