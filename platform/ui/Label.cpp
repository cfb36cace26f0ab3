/*
 * Draws a text in the label's bounds and reports the size it needs, leaving the measuring to
 * TextLayout. Drawing uses the size displayedFontSize works out.
 */
#include "ui/Label.h"

#include "ui/GraphicsContext.h"
#include "ui/TextLayout.h"

namespace ui {

Label::Label() {
    setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame) : Label() {
    setFrame(frame);
}

double Label::displayedFontSize() const {
    // Shrinking is for single-line labels; with 0 or 2 lines the font keeps its own size.
    if (!adjustsFontSizeToFitWidth_ || lines_ != 1 || text_.empty())
        return font_.pointSize();
    return TextLayout::fittingFontSize(text_, font_, bounds().width(), minimumScaleFactor_);
}

Size Label::sizeThatFits(Size size) const {
    return TextLayout::sizeOfText(text_, font_, size.width, lines_);
}

void Label::drawRect(const Rect&) {
    GraphicsContext* ctx = GraphicsGetCurrentContext();
    if (!ctx)
        return;
    ctx->drawText(text_, bounds(), font_.fontWithSize(displayedFontSize()), textColor_, alignment_, lines_);
}

bool Label::screenElement(ScreenElement& element) const {
    // An empty label is not reported, and element stays untouched.
    if (text_.empty())
        return false;
    element.kind = "label";
    element.text = text_;
    return true;
}

} // namespace ui
