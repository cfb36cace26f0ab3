/*
 * Checks a text against the number grammar by hand, then leaves the conversion to strtod_l. Parse
 * builds on TryParse and turns its false into a FormatException.
 */
#include "engine/Single.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace engine {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool Single::TryParse(const std::string& text, float& result) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    std::size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < e && isDigit(text[i]))
        ++i, ++digits;
    if (i < e && text[i] == '.') {
        ++i;
        while (i < e && isDigit(text[i]))
            ++i, ++digits;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-"
    // fail.
    if (digits == 0)
        return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < e && isDigit(text[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    // Leftover characters fail here, which also keeps out forms strtod would take, such as "0x10".
    if (i != e)
        return false;
    // The checked form above is also valid for strtod in the "C" locale.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    const double d = strtod_l(text.substr(b, e - b).c_str(), nullptr, c);
    const auto f = static_cast<float>(d);
    // A text such as 1e39 fits a double but not a float, so it fails. The result is written only
    // on success.
    if (!std::isfinite(f))
        return false;
    result = f;
    return true;
}

float Single::Parse(const std::string& text) {
    float v = 0;
    if (!TryParse(text, v))
        throw FormatException("Input string '" + text + "' was not in a correct format.");
    return v;
}

} // namespace engine
