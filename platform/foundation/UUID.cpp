#include "foundation/UUID.h"

#include <random>

namespace ns {

UUID::UUID() {
    std::random_device random;
    for (size_t i = 0; i < bytes_.size(); i += 4) {
        uint32_t r = random();
        for (size_t k = 0; k < 4; ++k)
            bytes_[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    bytes_[6] = static_cast<uint8_t>((bytes_[6] & 0x0f) | 0x40); // version 4
    bytes_[8] = static_cast<uint8_t>((bytes_[8] & 0x3f) | 0x80); // RFC 4122 variant
}

std::string UUID::UUIDString() const {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += hex[bytes_[i] >> 4];
        out += hex[bytes_[i] & 15];
    }
    return out;
}

} // namespace ns
