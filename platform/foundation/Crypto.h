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
};

} // namespace ns
