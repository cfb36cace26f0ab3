#pragma once

#include <string>

// The panels' texts from the build: each product's title and three texts, the information
// panel's two common texts and product 1's own text.
struct PanelTexts {
    static std::string productText(int product, int index); // index 0 is the title
    static std::string infoCommonText(int n);               // n = 1 or 2
    static std::string infoProductOneText();
};
