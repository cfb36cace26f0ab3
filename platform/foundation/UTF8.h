#pragma once

#include <string>

namespace ns {

// Appends the UTF-8 bytes of one code point (at most U+10FFFF).
void appendUTF8(std::string& out, char32_t codePoint);

} // namespace ns
