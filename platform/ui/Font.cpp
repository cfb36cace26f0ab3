/*
 * Gives the same family name whatever the font's size or weight.
 */
#include "ui/Font.h"

namespace ui {

std::string Font::familyName() const {
    return "DejaVu Sans";
}

} // namespace ui
