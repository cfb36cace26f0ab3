#pragma once
// Measuring and drawing text through pango, for labels, buttons, fields and bars.

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Types.h"

#include <string>

struct _cairo;

namespace ui {

class TextLayout {
public:
    // The size the text takes in the font, wrapped at maxWidth (0: no wrapping) and
    // cut to at most `lines` lines (0: as many as needed).
    static Size sizeOfText(const std::string& text, const Font& font, double maxWidth, int lines);
    // The largest size, from the font's down to minimumScale of it, at which the text
    // fits the width on one line (the font's own size when it fits already).
    static double fittingFontSize(const std::string& text, const Font& font, double width,
                                  double minimumScale);
    // Draws the text into the rectangle; lines beyond `lines` (0: no limit) are cut with an ellipsis.
    static void draw(_cairo* cr, const std::string& text, const Rect& rect, const Font& font,
                     const Color& color, TextAlignment alignment, int lines, bool centreVertically);
};

} // namespace ui
