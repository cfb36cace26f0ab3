#include "MyMedicine.h"

#include "store/FetchRequest.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The longest leading decimal number of the text after white space (sign,
// digits, optional fraction after ".", optional exponent), as a float; 0 when
// the text does not begin with one. Independent of the locale.
float scanFloat(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t numberStart = i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++intDigits;
    if (i < n && text[i] == '.') {
        size_t j = i + 1;
        while (j < n && isDigit(text[j]))
            ++j, ++fracDigits;
        if (intDigits + fracDigits > 0)
            i = j;
    }
    if (intDigits + fracDigits == 0)
        return 0.0f;
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        size_t k = j;
        while (k < n && isDigit(text[k])) {
            exponent = std::min(exponent * 10 + (text[k] - '0'), 1000000L);
            ++k;
        }
        if (k > j) {
            i = k;
            exponent = negativeExponent ? -exponent : exponent;
        } else {
            exponent = 0;
        }
    }
    std::string_view number = text.substr(numberStart, i - numberStart);
    float value = 0.0f;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a float: decide by the decimal magnitude
        // (position of the first non-zero digit plus the exponent).
        long magnitude = exponent;
        size_t p = 0;
        while (p < number.size() && (number[p] == '0'))
            ++p;
        if (p < number.size() && isDigit(number[p])) {
            size_t q = p;
            while (q < number.size() && isDigit(number[q]))
                ++q;
            magnitude += static_cast<long>(q - p);
        } else {
            ++p; // the point
            long zeros = 0;
            while (p < number.size() && number[p] == '0')
                ++p, ++zeros;
            magnitude -= zeros;
        }
        value = magnitude > 0 ? HUGE_VALF : 0.0f;
    }
    return negative ? -value : value;
}

// Prices carry a decimal comma. When there is one, points before it group
// thousands ("1.234,50" is 1234.5); the comma then reads as a point.
float priceFromText(std::string_view text) {
    std::string number;
    size_t comma = text.find(',');
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && comma != std::string_view::npos && i < comma)
            continue;
        number += c == ',' ? '.' : c;
    }
    return scanFloat(number);
}

} // namespace

std::shared_ptr<cd::FetchRequest> MyMedicine::fetchRequest() {
    return cd::FetchRequest::fetchRequestWithEntityName("MyMedicine");
}

float MyMedicine::getPriceFloat() const {
    auto text = price();
    if (!text)
        return 0.0f;
    return priceFromText(*text);
}
