/*
 * Combines a ScrollView with KeyInput, so the text can be typed into and scrolled. Whether it is
 * editable decides both if it may take the keyboard and what a finished touch does.
 */
#pragma once
// A scrollable, optionally editable, multi-line text.

#include "ui/Font.h"
#include "ui/KeyInput.h"
#include "ui/ScrollView.h"

namespace ui {

class TextView : public ScrollView, public KeyInput {
public:
    TextView();
    explicit TextView(const Rect& frame);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const Font& font() const { return font_; }
    // Stores the font without requesting a layout, so the content size follows at the next layout
    // pass.
    void setFont(const Font& f) { font_ = f; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    bool isEditable() const { return editable_; }
    void setEditable(bool e) { editable_ = e; }

    // A read-only view is thereby refused by View::becomeFirstResponder.
    bool canBecomeFirstResponder() const override { return editable_; }
    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    void layoutSubviews() override;
    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;
    void drawRect(const Rect& rect) override;
    bool screenElement(ScreenElement& element) const override;

private:
    // Applied on all four sides: a view 320 wide wraps its text at 304.
    static constexpr double inset = 8;
    std::string text_;
    Font font_ = Font::systemFontOfSize(12);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true;
};

} // namespace ui
