/*
 * Keeps a text and sizes the scrollable content to fit it. Each edit requests a layout, and the
 * layout pass measures the wrapped text and sets the content size. Drawing measures again with the
 * same width, so both must use the same insets.
 */
#include "ui/TextView.h"

#include "ui/GraphicsContext.h"
#include "ui/TextLayout.h"
#include "ui/Utf16.h"

namespace ui {

TextView::TextView() = default;

TextView::TextView(const Rect& frame) : TextView() {
    setFrame(frame);
}

void TextView::setText(std::string text) {
    text_ = std::move(text);
    setNeedsLayout();
}

void TextView::insertText(const std::string& text) {
    text_ += text;
    setNeedsLayout();
}

void TextView::deleteBackward() {
    auto chars = utf8CodePoints(text_);
    if (chars.empty())
        return;
    // Removes all bytes of the last code point: "più" shrinks from four bytes to two, leaving
    // valid UTF-8.
    text_.resize(text_.size() - chars.back().size());
    setNeedsLayout();
}

void TextView::layoutSubviews() {
    // A view narrower than both insets gives 0, which sizeOfText takes as no wrapping.
    Size s = TextLayout::sizeOfText(text_, font_, std::max(0.0, bounds().width() - 2 * inset), 0);
    setContentSize(Size{bounds().width(), s.height + 2 * inset});
}

void TextView::touchesEndedWithEvent(const TouchSet& touches, Event* event) {
    if (editable_)
        becomeFirstResponder();
    else
        ScrollView::touchesEndedWithEvent(touches, event);
}

void TextView::drawRect(const Rect&) {
    GraphicsContext* ctx = GraphicsGetCurrentContext();
    if (!ctx)
        return;
    // Drawn in content coordinates: the offset moves the text under the bounds.
    Size s = TextLayout::sizeOfText(text_, font_, std::max(0.0, bounds().width() - 2 * inset), 0);
    ctx->drawText(text_, Rect(inset, inset, bounds().width() - 2 * inset, s.height + 1), font_, textColor_,
                  alignment_, 0, false);
}

bool TextView::screenElement(ScreenElement& element) const {
    // An empty view is reported only while it has the focus.
    if (text_.empty() && !isFirstResponder())
        return false;
    element.kind = "text";
    element.text = text_;
    if (isFirstResponder())
        element.detail = "focused";
    return true;
}

} // namespace ui
