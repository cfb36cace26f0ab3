/*
 * Composes key names from product and text numbers and looks them up in the build data.
 */
#include "PanelTexts.h"

#include "engine/BuildData.h"

using engine::BuildData;

std::string PanelTexts::productText(int product, int index) {
    static const char* const names[] = {"Title", "Text1", "Text2", "Text3"};
    // Product 2 with index 3 reads "Product2.Text3"; the index must be 0 to 3.
    return BuildData::text("Product" + std::to_string(product) + "." + names[index]);
}

std::string PanelTexts::infoCommonText(int n) {
    return BuildData::text("InfoCommon" + std::to_string(n));
}

std::string PanelTexts::infoProductOneText() {
    return BuildData::text("InfoProductOne");
}
