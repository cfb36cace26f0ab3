/*
 * Reports taps on the bar through a small delegate interface, so the bar needs no knowledge of the
 * screen that shows it. A tap reaches one of the bar's handlers, which locks the delegate and
 * calls it with the bar and the tapped control.
 */
#pragma once
// The thumbnail screen's top bar: a back button.

#include "reader/ToolbarView.h"
#include "ui/Button.h"

#include <memory>
#include <string>

class ThumbsMainToolbar;

class ThumbsMainToolbarDelegate {
public:
    virtual ~ThumbsMainToolbarDelegate() = default;
    virtual void tappedInToolbarDoneButton(ThumbsMainToolbar* toolbar, ui::Button* button) = 0;
    virtual void tappedInToolbarShowControl(ThumbsMainToolbar* toolbar, ui::Control* control) = 0;
};

class ThumbsMainToolbar : public reader::ToolbarView {
public:
    explicit ThumbsMainToolbar(const ui::Rect& frame);
    static std::shared_ptr<ThumbsMainToolbar> initWithFrameTitle(const ui::Rect& frame,
                                                                 const std::string& title);
    static std::shared_ptr<ThumbsMainToolbar> initWithFrame(const ui::Rect& frame);

    std::shared_ptr<ThumbsMainToolbarDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(std::weak_ptr<ThumbsMainToolbarDelegate> d) { _delegate = std::move(d); }
    void doneButtonTapped(ui::Button* button);
    void showControlTapped(ui::Control* control);

private:
    // Weak because the screen owns the bar: a shared pointer back would keep both alive for good.
    std::weak_ptr<ThumbsMainToolbarDelegate> _delegate;
};
