#include "foundation/Crypto.h"

#include <memory>
#include <openssl/evp.h>

namespace ns {

namespace {
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
} // namespace

Crypto::SHA256Digest Crypto::sha256(const void* bytes, size_t length) {
    SHA256Digest digest{};
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    unsigned int size = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes, length) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &size) != 1)
        return SHA256Digest{};
    return digest;
}

std::optional<Data> Crypto::aes256CBC(Operation operation, const std::array<uint8_t, 32>& key,
                                      const std::array<uint8_t, 16>& iv, const Data& input) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context)
        return std::nullopt;
    const int encrypt = operation == Encrypt ? 1 : 0;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt) != 1)
        return std::nullopt;
    if (input.length() > static_cast<size_t>(INT32_MAX) - 32)
        return std::nullopt;
    std::vector<uint8_t> out(input.length() + 16);
    int written = 0, final = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input.bytes(), static_cast<int>(input.length())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &final) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + final));
    return Data(std::move(out));
}

} // namespace ns
