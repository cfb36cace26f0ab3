#include "MyMedicine.h"

#include "store/FetchRequest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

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

// Where the points of a grouped integer part ("1.234" of "1.234,50") are:
// after white space and a sign, one to three digits, then groups of a point
// and three digits up to the first comma. Nothing when the text before the
// comma has any other shape.
std::vector<size_t> groupingPoints(std::string_view text, size_t comma) {
    size_t i = 0;
    while (i < comma && isSpace(text[i]))
        ++i;
    if (i < comma && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t lead = 0;
    while (i < comma && isDigit(text[i]))
        ++i, ++lead;
    if (lead < 1 || lead > 3)
        return {};
    std::vector<size_t> points;
    while (i < comma) {
        if (text[i] != '.' || i + 4 > comma || !isDigit(text[i + 1]) || !isDigit(text[i + 2]) ||
            !isDigit(text[i + 3]))
            return {};
        points.push_back(i);
        i += 4;
    }
    return points;
}

// Prices carry a decimal comma, read as a point. Points that group the
// thousands before it are dropped ("1.234,50" is 1234.5); any other point
// stays, so "1.5,25" reads 1.5 like "1.5.25".
float priceFromText(std::string_view text) {
    const size_t comma = text.find(',');
    const std::vector<size_t> points =
        comma == std::string_view::npos ? std::vector<size_t>() : groupingPoints(text, comma);
    std::string number;
    number.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::find(points.begin(), points.end(), i) != points.end())
            continue;
        number += text[i] == ',' ? '.' : text[i];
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
