/*
 * Edits a single line of text at its end, letting the delegate refuse focus changes and edits.
 * Typing and deleting both lead to replace, which asks the delegate, changes the text and then
 * tells the control's targets and the notification observers. Ranges count UTF-16 units, whereas
 * deletion and bullets go by code points. Drawing and the screen summary share displayedText, so a
 * secure field shows bullets in both.
 */
#include "ui/TextField.h"

#include "foundation/NotificationCenter.h"
#include "ui/GraphicsContext.h"
#include "ui/Keyboard.h"
#include "ui/TextLayout.h"
#include "ui/Utf16.h"

namespace ui {

TextField::TextField() {
    setBackgroundColor(Color::whiteColor());
}

TextField::TextField(const Rect& frame) : TextField() {
    setFrame(frame);
}

bool TextField::becomeFirstResponder() {
    // A field that already has focus reports success without asking the delegate or announcing the
    // start again.
    if (isFirstResponder())
        return true;
    auto d = delegate();
    if (d && !d->textFieldShouldBeginEditing(*this))
        return false;
    if (!Control::becomeFirstResponder())
        return false;
    if (d)
        d->textFieldDidBeginEditing(*this);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder())
        return true;
    auto d = delegate();
    // A refusal keeps the focus and returns false.
    if (d && !d->textFieldShouldEndEditing(*this))
        return false;
    Control::resignFirstResponder();
    if (d)
        d->textFieldDidEndEditing(*this);
    return true;
}

void TextField::replace(Range range, const std::string& replacement) {
    // Holds the field alive to the end, since the delegate, an action or an observer may drop the
    // last other reference to it.
    auto keep = shared_from_this();
    if (auto d = delegate();
        d && !d->textFieldShouldChangeCharactersInRangeReplacementString(*this, range, replacement))
        return;
    // Changed before anyone is told, so listeners read the new text.
    text_ = replacingUtf16Range(text_, range, replacement);
    sendActionsForControlEvents(ControlEventEditingChanged);
    ns::NotificationCenter::defaultCenter().postNotificationNameObject(TextFieldTextDidChangeNotification,
                                                                       this);
}

void TextField::insertText(const std::string& text) {
    // Return is never inserted; it goes to the delegate, whose answer is not used.
    if (text == "\n") {
        auto keep = shared_from_this();
        if (auto d = delegate())
            d->textFieldShouldReturn(*this);
        return;
    }
    replace(Range{utf16Length(text_), 0}, text);
}

void TextField::deleteBackward() {
    auto chars = utf8CodePoints(text_);
    if (chars.empty())
        return;
    // A character may take two UTF-16 units: for "a" and an emoji the length is 3 and last is 2,
    // so the range starts at 1.
    std::size_t last = utf16Length(chars.back());
    replace(Range{utf16Length(text_) - last, last}, "");
}

void TextField::touchesEndedWithEvent(const TouchSet& touches, Event* event) {
    Control::touchesEndedWithEvent(touches, event);
    if (isEnabled())
        becomeFirstResponder();
}

std::string TextField::displayedText() const {
    if (!secure_)
        return text_;
    std::string dots;
    for (std::size_t i = 0, n = utf8CodePoints(text_).size(); i < n; ++i)
        dots += "\u2022";
    return dots;
}

void TextField::drawRect(const Rect&) {
    GraphicsContext* ctx = GraphicsGetCurrentContext();
    if (!ctx)
        return;
    Rect b = bounds();
    if (border_)
        ctx->strokeRect(b, Color::colorWithWhiteAlpha(0.8, 1), 1, 5);
    Rect textRect = b.insetBy(7, 0);
    std::string shown = displayedText();
    if (shown.empty())
        ctx->drawText(placeholder_, textRect, font_, Color::colorWithWhiteAlpha(0.7, 1), alignment_, 1);
    else
        ctx->drawText(shown, textRect, font_, textColor_, alignment_, 1);
    if (isFirstResponder()) {
        double w = shown.empty() ? 0 : TextLayout::sizeOfText(shown, font_, 0, 1).width;
        // The caret follows the end of the text: half the text's width past the middle when
        // centred, at the right edge when right-aligned.
        double x = alignment_ == TextAlignment::Center  ? textRect.midX() + w / 2
                   : alignment_ == TextAlignment::Right ? textRect.maxX()
                                                        : textRect.minX() + w;
        // Keeps a long text's caret inside the field. In a field 100 wide, left-aligned text 30
        // wide puts it at 7 + 30 + 1 = 38.
        x = std::min(x + 1, textRect.maxX());
        double h = font_.pointSize() * 1.2;
        ctx->strokeLine(Point{x, b.midY() - h / 2}, Point{x, b.midY() + h / 2}, tintColor(), 2);
    }
}

bool TextField::screenElement(ScreenElement& element) const {
    element.kind = "field";
    element.text = displayedText();
    if (text_.empty() && !placeholder_.empty())
        element.detail = "placeholder \"" + placeholder_ + "\"";
    if (isFirstResponder())
        element.detail += element.detail.empty() ? "focused" : ", focused";
    return true;
}

} // namespace ui
