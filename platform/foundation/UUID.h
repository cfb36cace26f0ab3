#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ns {

// A random (version 4) universally unique identifier.
class UUID {
public:
    UUID();

    // Upper-case hexadecimal in 8-4-4-4-12 groups.
    std::string UUIDString() const;
    const std::array<uint8_t, 16>& bytes() const { return bytes_; }

    friend bool operator==(const UUID& a, const UUID& b) { return a.bytes_ == b.bytes_; }

private:
    std::array<uint8_t, 16> bytes_;
};

} // namespace ns
