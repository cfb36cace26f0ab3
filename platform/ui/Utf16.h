#pragma once
// UTF-16 counting over UTF-8 texts (text delegates speak in UTF-16 code units), and case mapping.

#include "ui/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The number of UTF-16 code units of the UTF-8 text (invalid bytes count one each).
std::size_t utf16Length(std::string_view text);
// The text with the UTF-16 range replaced (a range beyond the end is cut to the end).
std::string replacingUtf16Range(std::string_view text, Range range, std::string_view replacement);
// The characters (code points) of the text, each as its UTF-8 bytes.
std::vector<std::string> utf8CodePoints(std::string_view text);

// The text in upper case, every script's letters ("più" gives "PIÙ"), in the root locale.
std::string uppercaseString(std::string_view text);
// The text in lower case, likewise ("PIÙ" gives "più").
std::string lowercaseString(std::string_view text);

} // namespace ui
