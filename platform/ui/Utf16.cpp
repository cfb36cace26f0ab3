/*
 * Walks UTF-8 text one sequence at a time, judging each by its lead byte, to count UTF-16 units,
 * find byte offsets and split code points. The walks share the same length rule, so their results
 * agree even on malformed input. Case mapping is left to ICU.
 */
#include "ui/Utf16.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace ui {

namespace {

// Length in bytes of the UTF-8 sequence starting with byte c (1 for invalid lead bytes).
std::size_t sequenceLength(unsigned char c) {
    if (c < 0x80)
        return 1;
    if ((c >> 5) == 0x6)
        return 2;
    if ((c >> 4) == 0xE)
        return 3;
    if ((c >> 3) == 0x1E)
        return 4;
    // Stray continuation bytes end up here too, so a walk always moves forward.
    return 1;
}

// Byte offset of the UTF-16 position (the end for positions beyond it).
std::size_t byteOffset(std::string_view text, std::size_t units) {
    std::size_t i = 0, u = 0;
    // A position inside a surrogate pair moves to the end of that character: unit 1 of a four-byte
    // character gives offset 4.
    while (i < text.size() && u < units) {
        // Cuts a sequence that is incomplete at the end of the text, so i cannot run past it.
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        // Four-byte sequences encode code points above U+FFFF, which take two UTF-16 units.
        u += n == 4 ? 2 : 1;
        i += n;
    }
    return i;
}

} // namespace

std::size_t utf16Length(std::string_view text) {
    std::size_t i = 0, u = 0;
    while (i < text.size()) {
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        u += n == 4 ? 2 : 1;
        i += n;
    }
    return u;
}

std::string replacingUtf16Range(std::string_view text, Range range, std::string_view replacement) {
    std::size_t begin = byteOffset(text, range.location);
    // For "più", location 2 and length 1 give bytes 2 to 4, so replacing with "u" yields "piu".
    std::size_t end = byteOffset(text, range.location + range.length);
    std::string out(text.substr(0, begin));
    out += replacement;
    out += text.substr(end);
    return out;
}

std::vector<std::string> utf8CodePoints(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// The result can differ in length from the input, as "ß" becomes "SS".
std::string uppercaseString(std::string_view text) {
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())))
        .toUpper(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}

std::string lowercaseString(std::string_view text) {
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}

} // namespace ui
