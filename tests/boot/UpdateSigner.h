#pragma once
// The release side in the launcher's tests: a fresh Ed25519 key pair, its public
// key as the program installs it ("update-keys/*.pub") and detached signatures
// in the form the update host serves them ("kdv.txt.sig": base64 on one line).
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

namespace kdv::test {

class UpdateSigner {
public:
    UpdateSigner();
    ~UpdateSigner();
    UpdateSigner(const UpdateSigner&) = delete;
    UpdateSigner& operator=(const UpdateSigner&) = delete;

    /// The public key in PEM form.
    std::string PublicPem() const;
    /// The signature file's text for the message.
    std::string Sign(std::string_view message) const;

private:
    EVP_PKEY* key_ = nullptr;
};

std::string Base64(std::string_view bytes);

}  // namespace kdv::test
