/*
 * Widens the float to double for "%.2f"; price and saving then pass through withDecimalComma,
 * while total keeps its point for the total row to replace.
 */
#include "PriceFormat.h"

#include "foundation/Format.h"

#include <algorithm>

std::string PriceFormat::price(float value) {
    return withDecimalComma(ns::format("€ %.2f", double(value)));
}

std::string PriceFormat::saving(float value) {
    return withDecimalComma(ns::format("%.2f", double(value)));
}

std::string PriceFormat::total(float value) {
    return ns::format("%.2f", double(value));
}

std::string PriceFormat::withDecimalComma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}
