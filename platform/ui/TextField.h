/*
 * Holds the content, look and editing state of a single-line input that is both a Control and a
 * KeyInput, so keyboard code can feed it without knowing its view type. The setters here only
 * store their value: they tell no delegate and request no layout. The delegate is referenced
 * weakly, which leaves its lifetime to somebody else.
 */
#pragma once
// A one-line editable text. Typing goes through its delegate character by character;
// it takes the keyboard when it becomes the first responder (a tap does that).

#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/KeyInput.h"
#include "ui/TextFieldDelegate.h"

namespace ui {

class TextField : public Control, public KeyInput {
public:
    TextField();
    explicit TextField(const Rect& frame);

    const std::string& text() const { return text_; }
    // Replaces the whole text directly; textFieldShouldChangeCharactersInRangeReplacementString is
    // not asked here.
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string p) { placeholder_ = std::move(p); }
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    // Secure entry leaves the stored text as it is, so text() still returns the real characters.
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool s) { secure_ = s; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
    bool hasBorder() const { return border_; }
    void setBorder(bool b) { border_ = b; }
    // Gives null when no delegate was set or when it has since been destroyed, so test the result
    // before calling through it.
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }

    // View::becomeFirstResponder refuses a view that answers false here.
    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;
    void drawRect(const Rect& rect) override;
    bool screenElement(ScreenElement& element) const override;
    // What the field shows of its text (dots for secure entry).
    std::string displayedText() const;

private:
    void replace(Range range, const std::string& replacement);

    std::string text_;
    std::string placeholder_;
    Font font_ = Font::systemFontOfSize(17);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Left;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    bool border_ = true;
    // Weak, so that a delegate which owns this field does not form a cycle with it.
    std::weak_ptr<TextFieldDelegate> delegate_;
};

} // namespace ui
