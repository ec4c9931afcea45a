/*
 * Gives each signer a fresh Ed25519 key pair through OpenSSL, exports its public half as PEM and
 * signs messages with it. Sign returns the 64-byte signature Base64-encoded with a trailing
 * newline, the text served as the manifest's signature file. The object owns the key and frees it
 * in its destructor.
 */
#include "boot/UpdateSigner.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>

namespace kdv::test {

UpdateSigner::UpdateSigner()
{
    // A new random key per object, so a signature from one signer does not match another signer's
    // public key.
    key_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!key_)
        throw std::runtime_error("Ed25519 key generation");
}

UpdateSigner::~UpdateSigner()
{
    EVP_PKEY_free(key_);
}

std::string UpdateSigner::PublicPem() const
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key_);
    char* data = nullptr;
    // The pointer refers into the BIO's own memory, so the text is copied into a string before
    // BIO_free.
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

std::string UpdateSigner::Sign(std::string_view message) const
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::string signature(64, '\0');
    std::size_t length = signature.size();
    // Ed25519 signs the whole message without a separate digest, hence the null digest and the
    // one-shot EVP_DigestSign.
    const bool ok = EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_) == 1
        && EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                          reinterpret_cast<const unsigned char*>(message.data()), message.size())
            == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok || length != 64)
        throw std::runtime_error("Ed25519 signing");
    return Base64(signature) + "\n";
}

std::string Base64(std::string_view bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::size_t i = 0;
    // Each full group of 3 bytes forms 24 bits, which become four characters of 6 bits each.
    for (; i + 2 < bytes.size(); i += 3) {
        const auto n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8)
            | static_cast<unsigned char>(bytes[i + 2]);
        text += alphabet[(n >> 18) & 63];
        text += alphabet[(n >> 12) & 63];
        text += alphabet[(n >> 6) & 63];
        text += alphabet[n & 63];
    }
    // One or two leftover bytes are padded with '='; a 64-byte signature is 21 groups plus 1 byte,
    // so 84 + 4 = 88 characters ending in "==".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const auto n = (static_cast<unsigned char>(bytes[i]) << 16)
            | (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
        text += alphabet[(n >> 18) & 63];
        text += alphabet[(n >> 12) & 63];
        text += two ? alphabet[(n >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

}  // namespace kdv::test
