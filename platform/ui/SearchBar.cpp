/*
 * A single-line text field that draws itself and edits only at the end of its text. Typing and
 * deleting both pass through replace, which lets the delegate veto the change, stores the new text
 * and then reports it. Becoming and resigning first responder bracket the editing and are reported
 * too. Ranges are counted in UTF-16 units although the text is held as UTF-8.
 */
#include "ui/SearchBar.h"

#include "ui/GraphicsContext.h"
#include "ui/Utf16.h"

namespace ui {

SearchBar::SearchBar() = default;

SearchBar::SearchBar(const Rect& frame) : SearchBar() {
    setFrame(frame);
}

void SearchBar::setShowsCancelButton(bool s) {
    showsCancelButton_ = s;
    // The button is made the first time it is wanted and afterwards only hidden or shown.
    if (s && !cancelButton_) {
        cancelButton_ = std::make_shared<Button>();
        cancelButton_->setButtonType(ButtonType::System);
        cancelButton_->setTitleForState("Cancel", ControlState::Normal);
        addSubview(cancelButton_);
        // The action is attached only if a shared_ptr already owns the bar, which is not yet so
        // inside a constructor.
        if (auto self = std::static_pointer_cast<SearchBar>(weak_from_this().lock()))
            cancelButton_->addTargetActionForControlEvents(self, &SearchBar::cancelPressed,
                                                           ControlEventTouchUpInside);
    }
    if (cancelButton_)
        cancelButton_->setHidden(!s);
    setNeedsLayout();
}

// With the button shown in a bar 320 wide, the field spans 8 to 248 and the button 252 to 316. The
// 68 here and the 72 in fieldRect keep that gap and must change together.
void SearchBar::layoutSubviews() {
    if (cancelButton_)
        cancelButton_->setFrame(Rect(bounds().maxX() - 68, 0, 64, bounds().height()));
}

Rect SearchBar::fieldRect() const {
    Rect b = bounds();
    double right = showsCancelButton_ ? 72 : 8;
    return Rect(8, 8, std::max(0.0, b.width() - 8 - right), std::max(0.0, b.height() - 16));
}

// The delegate can refuse before focus moves, and hears of the start only once focus was really
// gained. A repeated call succeeds without telling it again.
bool SearchBar::becomeFirstResponder() {
    if (isFirstResponder())
        return true;
    auto d = delegate();
    if (d && !d->searchBarShouldBeginEditing(*this))
        return false;
    if (!View::becomeFirstResponder())
        return false;
    if (d)
        d->searchBarTextDidBeginEditing(*this);
    return true;
}

bool SearchBar::resignFirstResponder() {
    if (!isFirstResponder())
        return true;
    View::resignFirstResponder();
    if (auto d = delegate())
        d->searchBarTextDidEndEditing(*this);
    return true;
}

void SearchBar::replace(Range range, const std::string& replacement) {
    // Keeps the bar alive if a delegate callback drops its last owner. It requires the bar to be
    // owned by a shared_ptr.
    auto keep = shared_from_this();
    auto d = delegate();
    if (d && !d->searchBarShouldChangeTextInRangeReplacementText(*this, range, replacement))
        return;
    text_ = replacingUtf16Range(text_, range, replacement);
    if (d)
        d->searchBarTextDidChange(*this, text_);
}

void SearchBar::insertText(const std::string& text) {
    // Only a lone newline acts as the search key; a longer text containing one is inserted like
    // any other.
    if (text == "\n") {
        auto keep = shared_from_this();
        if (auto d = delegate())
            d->searchBarSearchButtonClicked(*this);
        return;
    }
    // An empty range at the end of the text, so the new text is appended.
    replace(Range{utf16Length(text_), 0}, text);
}

void SearchBar::deleteBackward() {
    auto chars = utf8CodePoints(text_);
    if (chars.empty())
        return;
    // Removes a whole code point, never half of one: for an "a" followed by an emoji of two UTF-16
    // units, the range starts at 1 with length 2.
    std::size_t last = utf16Length(chars.back());
    replace(Range{utf16Length(text_) - last, last}, "");
}

void SearchBar::cancelPressed() {
    auto keep = shared_from_this();
    if (auto d = delegate())
        d->searchBarCancelButtonClicked(*this);
}

void SearchBar::touchesEndedWithEvent(const TouchSet&, Event*) {
    becomeFirstResponder();
}

void SearchBar::drawRect(const Rect&) {
    GraphicsContext* ctx = GraphicsGetCurrentContext();
    if (!ctx)
        return;
    Rect b = bounds();
    ctx->fillRect(b, barTintColor_.value_or(Color::colorWithWhiteAlpha(0.79, 1)));
    Rect f = fieldRect();
    ctx->fillRect(f, Color::whiteColor(), 6);
    Rect textRect = f.insetBy(10, 0);
    Font font = Font::systemFontOfSize(15);
    if (text_.empty())
        ctx->drawText(placeholder_.empty() ? "Search" : placeholder_, textRect, font,
                      Color::colorWithWhiteAlpha(0.55, 1), TextAlignment::Left, 1);
    else
        ctx->drawText(text_, textRect, font, Color::blackColor(), TextAlignment::Left, 1);
}

// Reports the typed text, not the placeholder, so an empty bar has empty text.
bool SearchBar::screenElement(ScreenElement& element) const {
    element.kind = "search";
    element.text = text_;
    if (isFirstResponder())
        element.detail = "focused";
    return true;
}

} // namespace ui
