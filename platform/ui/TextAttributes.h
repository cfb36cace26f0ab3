#pragma once
// Text attributes of bar titles (the platform's foreground colour and font attribute keys).

#include "ui/Color.h"
#include "ui/Font.h"

#include <optional>

namespace ui {

struct TextAttributes {
    std::optional<Color> foregroundColor; // NSForegroundColorAttributeName
    std::optional<Font> font;             // NSFontAttributeName
};

} // namespace ui
