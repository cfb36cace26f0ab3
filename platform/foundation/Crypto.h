#pragma once

#include "foundation/Data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace ns {

// The system's cryptography: digests and ciphers.
class Crypto {
public:
    using SHA256Digest = std::array<uint8_t, 32>;
    static SHA256Digest sha256(const void* bytes, size_t length);

    enum Operation { Encrypt, Decrypt };
    // AES with a 256-bit key in CBC mode with PKCS#7 padding; nothing when
    // the cipher fails (a cipher text not a multiple of 16, bad padding).
    static std::optional<Data> aes256CBC(Operation operation, const std::array<uint8_t, 32>& key,
                                         const std::array<uint8_t, 16>& iv, const Data& input);

    using Key256 = std::array<uint8_t, 32>;
    // AES-256 in GCM mode with a 12-byte random nonce and a 16-byte tag:
    // seal answers nonce + cipher text + tag, the associated data bound in
    // but not included. open answers nothing when the sealed text was
    // changed, was sealed under another key or other associated data.
    static std::optional<Data> aes256GCMSeal(const Key256& key, const Data& plain,
                                             const Data& associatedData);
    static std::optional<Data> aes256GCMOpen(const Key256& key, const Data& sealed,
                                             const Data& associatedData);

    // Bytes from the system's secure random source; nothing when it fails.
    static std::optional<Data> randomBytes(size_t length);
};

} // namespace ns
