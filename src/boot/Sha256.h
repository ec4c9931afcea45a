#pragma once
// SHA-256 (FIPS 180-4) of bytes and of files, for checking downloaded update
// packages against the digest their manifest names before anything is unpacked.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kdv {

/// Incremental SHA-256: feed bytes with Update(), read the digest once with Final().
class TSha256 {
public:
    TSha256();
    void Update(const void* data, std::size_t size);
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    /// The 32-byte digest; the object must not be fed afterwards.
    std::array<std::uint8_t, 32> Final();

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

/// Lower-case hexadecimal digest of the bytes.
std::string Sha256Hex(std::string_view bytes);
/// Lower-case hexadecimal digest of a file's content; no value when it cannot be read.
std::optional<std::string> Sha256HexOfFile(const std::string& path);
/// A digest text as the manifest may carry it (64 hex digits, either case) in
/// lower case; no value when it is not one.
std::optional<std::string> NormalizeSha256Hex(std::string_view text);

}  // namespace kdv
