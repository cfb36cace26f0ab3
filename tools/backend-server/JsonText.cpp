/*
 * Appends JSON values to a string the caller owns, without building a document tree. Strings are
 * copied in runs, stopping only for escapes and for bytes outside ASCII, which are checked as
 * UTF-8. Numbers go through std::to_chars, which ignores the locale. The functions keep no state
 * between calls, and commas, colons and brackets are left to the caller.
 */
#include "JsonText.h"

#include <charconv>
#include <cmath>

namespace backendserver::JsonText {

namespace {

// The UTF-8 sequence at text[i]: its length when it is well formed, else 0
// with `skip` set to the bytes it takes before it goes wrong (its lead and
// the continuation bytes that fit, at least 1), which become one U+FFFD as
// the JSON library's replacement writes them.
std::size_t utf8Length(std::string_view text, std::size_t i, std::size_t& skip) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // The range allowed for the second byte, narrowed for some leads: E0 and F0 would otherwise
    // admit overlong forms, ED the surrogates, and F4 values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    skip = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Stray continuation bytes end here, as do C0, C1 and F5 to FF, which begin no valid
        // sequence.
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) {
            return 0;
        }
        const unsigned char first = k == 1 ? low : 0x80, last = k == 1 ? high : 0xBF;
        if (byte(i + k) < first || byte(i + k) > last) {
            return 0;
        }
        // Counts the bytes that fitted so far. For E2 82 41 it reaches 2, then 41 fails: one
        // replacement is written and the 'A' is read again as plain text.
        skip = k + 1;
    }
    return length;
}

} // namespace

void appendString(std::string& out, std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of characters that need no escape goes in at once.
        std::size_t plain = i;
        while (plain < text.size()) {
            const auto p = static_cast<unsigned char>(text[plain]);
            // Compared as unsigned, since a signed char would put bytes from 0x80 up below 0x20.
            // 0x7F needs no escape and stays in the run.
            if (p < 0x20 || p >= 0x80 || p == '"' || p == '\\') {
                break;
            }
            ++plain;
        }
        if (plain > i) {
            out.append(text.data() + i, plain - i);
            i = plain;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t skip = 1;
            const std::size_t length = utf8Length(text, i, skip);
            if (length == 0) {
                // These three bytes are U+FFFD in UTF-8. skip is at least 1, so the loop moves on
                // even through broken input.
                out += "\xEF\xBF\xBD";
                i += skip;
            } else {
                out.append(text.data() + i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

void appendInteger(std::string& out, long long value) {
    // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of
    // room. It writes no terminating null, hence the explicit end.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendReal(std::string& out, double value) {
    // JSON has no spelling for NaN or the infinities.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    // The shortest form of 2.0 is "2", which a reader would take for an integer, so it becomes
    // "2.0". Texts such as "0.5" or "1e+30" already show that they are reals.
    if (text.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

} // namespace backendserver::JsonText
