#pragma once
// A read-only text: colour, font, alignment, line count and shrinking to fit its width.

#include "ui/Font.h"
#include "ui/View.h"

namespace ui {

class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c; }
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    // 1 by default; 0 for as many lines as the text needs.
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int n) { lines_ = n; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool a) { adjustsFontSizeToFitWidth_ = a; }
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double f) { minimumScaleFactor_ = f; }

    // The font size the text is drawn at (smaller when it is shrunk to fit the width).
    double displayedFontSize() const;
    // The size the text needs within the width (the whole text for 0 lines).
    Size sizeThatFits(Size size) const;

    void drawRect(const Rect& rect) override;
    bool screenElement(ScreenElement& element) const override;

private:
    std::string text_;
    Color textColor_ = Color::blackColor();
    Font font_ = Font::systemFontOfSize(17);
    TextAlignment alignment_ = TextAlignment::Left;
    int lines_ = 1;
    bool adjustsFontSizeToFitWidth_ = false;
    double minimumScaleFactor_ = 0;
};

} // namespace ui
