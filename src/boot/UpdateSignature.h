#pragma once
// Who may publish updates: the manifest "kdv.txt" counts only when its detached
// signature "kdv.txt.sig" verifies, over the exact bytes of the manifest, with one
// of the public keys installed with the program in "<program folder>/update-keys".
//
// Keys are Ed25519 public keys in PEM form ("-----BEGIN PUBLIC KEY-----", as
// `openssl pkey -pubout` writes them), one per "*.pub" file. Several keys may be
// installed at once, so that a signed update can bring the next key before the
// old one is retired; a file that holds no Ed25519 public key (an emptied one, for
// a retired key) is skipped. The signature file holds the 64-byte Ed25519
// signature in base64 on one line. All cryptography is OpenSSL's libcrypto.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kdv {

/// The folder below the program folder that holds the trusted keys.
inline constexpr const char* kUpdateKeysFolder = "update-keys";

class TUpdateKeyRing {
public:
    TUpdateKeyRing();
    ~TUpdateKeyRing();
    TUpdateKeyRing(TUpdateKeyRing&&) noexcept;
    TUpdateKeyRing& operator=(TUpdateKeyRing&&) noexcept;

    /// The keys of every "*.pub" file in the folder (none when it is missing).
    static TUpdateKeyRing Load(const std::string& folder);
    /// Adds one key from its PEM text; false when the text holds no Ed25519 public key.
    bool Add(std::string_view pem);

    std::size_t Count() const;
    /// Whether the 64-byte signature verifies the message with one of the keys.
    bool Verify(std::string_view message, std::string_view signature) const;

private:
    struct Key;
    std::vector<std::unique_ptr<Key>> keys_;
};

/// The signature of a signature file's text (base64 of 64 bytes, surrounding
/// white space allowed); no value when the text is anything else.
std::optional<std::string> DecodeSignatureText(std::string_view text);

}  // namespace kdv
