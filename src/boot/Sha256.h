#pragma once
// SHA-256 of bytes and of files, for checking downloaded update packages against
// the digest their signed manifest names before anything is unpacked. The digest
// itself is computed by OpenSSL's libcrypto.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kdv {

/// Incremental SHA-256: feed bytes with Update(), read the digest once with Final().
class TSha256 {
public:
    TSha256();
    ~TSha256();
    TSha256(const TSha256&) = delete;
    TSha256& operator=(const TSha256&) = delete;

    void Update(const void* data, std::size_t size);
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    /// The 32-byte digest; the object must not be fed afterwards.
    std::array<std::uint8_t, 32> Final();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

/// Lower-case hexadecimal digest of the bytes.
std::string Sha256Hex(std::string_view bytes);
/// Lower-case hexadecimal digest of a file's content; no value when it cannot be read.
std::optional<std::string> Sha256HexOfFile(const std::string& path);
/// A digest text as the manifest may carry it (64 hex digits, either case) in
/// lower case; no value when it is not one.
std::optional<std::string> NormalizeSha256Hex(std::string_view text);

}  // namespace kdv
