#pragma once
// A search field in a bar. Each typed change is reported to the delegate at once; the
// return key is the search button; an optional cancel button.

#include "ui/Button.h"
#include "ui/KeyInput.h"
#include "ui/SearchBarDelegate.h"
#include "ui/View.h"

namespace ui {

class SearchBar : public View, public KeyInput {
public:
    SearchBar();
    explicit SearchBar(const Rect& frame);

    const std::string& text() const { return text_; }
    // Sets the text without telling the delegate.
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string p) { placeholder_ = std::move(p); }
    std::optional<Color> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> c) { barTintColor_ = std::move(c); }
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool s);
    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SearchBarDelegate> d) { delegate_ = std::move(d); }

    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    void layoutSubviews() override;
    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;
    void drawRect(const Rect& rect) override;
    bool screenElement(ScreenElement& element) const override;

private:
    void replace(Range range, const std::string& replacement);
    void cancelPressed();
    Rect fieldRect() const;

    std::string text_;
    std::string placeholder_;
    std::optional<Color> barTintColor_;
    bool showsCancelButton_ = false;
    std::shared_ptr<Button> cancelButton_;
    std::weak_ptr<SearchBarDelegate> delegate_;
};

} // namespace ui
