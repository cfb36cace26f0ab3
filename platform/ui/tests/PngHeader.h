#pragma once
// A PNG that only says how big it is: its signature, a header chunk of that
// size and the start of its pixel data, each chunk with a valid checksum.

#include <cstdint>
#include <string>

namespace uitest {

inline uint32_t pngChunkChecksum(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline std::string pngHeaderOnly(uint32_t width, uint32_t height) {
    auto bigEndian = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    std::string ihdr = "IHDR" + bigEndian(width) + bigEndian(height) + std::string("\x08\x02\x00\x00\x00", 5);
    std::string idat = "IDAT\x78\x9c";
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + ihdr + bigEndian(pngChunkChecksum(ihdr)) +
           bigEndian(2) + idat + bigEndian(pngChunkChecksum(idat));
}

} // namespace uitest
