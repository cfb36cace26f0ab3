#pragma once

#include <string>

// Money as Miradune shows it: two decimals, rounded from the exact value of
// the single-precision number as "%.2f" does, then every "." made a ",".
class PriceFormat {
public:
    // "€ 12,40": a medicine's price.
    static std::string price(float value);
    // "2,40", "-1,50": the saving of one pair.
    static std::string saving(float value);
    // "4.90": the total as the comparison screen makes it; the total row
    // puts in the decimal comma (withDecimalComma).
    static std::string total(float value);
    // The text with every "." replaced by ",".
    static std::string withDecimalComma(std::string text);
};
