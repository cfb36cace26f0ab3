/*
 * Wraps OpenSSL's EVP functions for digests, AES in CBC and GCM modes, and random bytes. Contexts
 * are held by unique_ptr with the deleters below, so every early return frees them. Apart from
 * sha256, a failing step answers nothing instead of partial output. Sealing and opening share
 * gcmContext() and the layout nonce, cipher text, tag.
 */
#include "foundation/Crypto.h"

#include <algorithm>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>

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
    // EVP takes lengths as int; the margin leaves room for the padding block.
    if (input.length() > static_cast<size_t>(INT32_MAX) - 32)
        return std::nullopt;
    // Padding adds 1 to 16 bytes when encrypting: 20 bytes become 32, and 16 bytes also become 32.
    // The buffer is cut to the real length at the end.
    std::vector<uint8_t> out(input.length() + 16);
    int written = 0, final = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input.bytes(),
                         static_cast<int>(input.length())) != 1)
        return std::nullopt;
    // Encrypting writes the padded last block here. Decrypting checks and strips the padding here,
    // so a wrong key usually shows only at this step.
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &final) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + final));
    return Data(std::move(out));
}

namespace {

constexpr size_t gcmNonceLength = 12;
constexpr size_t gcmTagLength = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// A GCM context for the key and nonce, sealing (encrypt 1) or opening (0),
// with the associated data bound in; null when the cipher cannot be set up.
CipherContext gcmContext(const Crypto::Key256& key, const uint8_t* nonce, const Data& associatedData,
                         int encrypt) {
    // Set up in stages because the nonce length must be fixed before the nonce is read: first the
    // cipher, then the length, then key and nonce. The nonce must point to 12 bytes.
    CipherContext context(EVP_CIPHER_CTX_new());
    int written = 0;
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, gcmNonceLength, nullptr) != 1 ||
        EVP_CipherInit_ex(context.get(), nullptr, nullptr, key.data(), nonce, encrypt) != 1)
        return nullptr;
    // A null output pointer tells EVP that these bytes are associated data. They have to go in
    // before any text.
    if (associatedData.length() > 0 &&
        EVP_CipherUpdate(context.get(), nullptr, &written, associatedData.bytes(),
                         static_cast<int>(associatedData.length())) != 1)
        return nullptr;
    return context;
}

} // namespace

std::optional<Data> Crypto::aes256GCMSeal(const Key256& key, const Data& plain, const Data& associatedData) {
    // The limits keep the casts to int in range, and the 28 bytes added later still leave the
    // result within what aes256GCMOpen accepts.
    if (plain.length() > static_cast<size_t>(INT32_MAX) - 64 || associatedData.length() > INT32_MAX)
        return std::nullopt;
    // A fresh nonce for each call is essential, as GCM loses its protection when one repeats under
    // the same key. It also makes two seals of the same text differ.
    auto nonce = randomBytes(gcmNonceLength);
    if (!nonce)
        return std::nullopt;
    // GCM does not pad: 5 bytes of text give 33, with the nonce at 0 to 11, the cipher text at 12
    // to 16 and the tag at 17 to 32. The tag can be fetched only after the final step.
    std::vector<uint8_t> out(gcmNonceLength + plain.length() + gcmTagLength);
    std::copy(nonce->bytes(), nonce->bytes() + gcmNonceLength, out.begin());
    auto context = gcmContext(key, out.data(), associatedData, 1);
    int written = 0, final = 0;
    if (!context ||
        EVP_CipherUpdate(context.get(), out.data() + gcmNonceLength, &written, plain.bytes(),
                         static_cast<int>(plain.length())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + gcmNonceLength + written, &final) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, gcmTagLength,
                            out.data() + gcmNonceLength + plain.length()) != 1)
        return std::nullopt;
    return Data(std::move(out));
}

std::optional<Data> Crypto::aes256GCMOpen(const Key256& key, const Data& sealed, const Data& associatedData) {
    if (sealed.length() < gcmNonceLength + gcmTagLength || sealed.length() > INT32_MAX ||
        associatedData.length() > INT32_MAX)
        return std::nullopt;
    // 33 sealed bytes leave 5 of cipher text; exactly 28 are a sealed empty text.
    size_t cipherLength = sealed.length() - gcmNonceLength - gcmTagLength;
    // The 16 spare bytes keep the output pointer from being null for an empty text, which EVP
    // would take for associated data.
    std::vector<uint8_t> out(cipherLength + 16);
    // A copy, since the control call below takes a pointer to non-const bytes.
    std::vector<uint8_t> tag(sealed.bytes() + gcmNonceLength + cipherLength,
                             sealed.bytes() + sealed.length());
    auto context = gcmContext(key, sealed.bytes(), associatedData, 0);
    int written = 0, final = 0;
    // The tag is checked by the final step: any change of nonce, text, tag or associated data fails it.
    if (!context ||
        EVP_CipherUpdate(context.get(), out.data(), &written, sealed.bytes() + gcmNonceLength,
                         static_cast<int>(cipherLength)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, gcmTagLength, tag.data()) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &final) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + final));
    return Data(std::move(out));
}

std::optional<Data> Crypto::randomBytes(size_t length) {
    std::vector<uint8_t> bytes(length);
    // A length of 0 gives empty Data without asking the random source.
    if (length > INT32_MAX || (length > 0 && RAND_bytes(bytes.data(), static_cast<int>(length)) != 1))
        return std::nullopt;
    return Data(std::move(bytes));
}

} // namespace ns
