/*
 * Builds a bar whose button has the bar itself as its action target, then passes each tap on to
 * the delegate with the bar as sender. Once the delegate is gone, a tap does nothing.
 */
#include "ThumbsMainToolbar.h"

ThumbsMainToolbar::ThumbsMainToolbar(const ui::Rect& frame) : reader::ToolbarView(frame) {}

std::shared_ptr<ThumbsMainToolbar> ThumbsMainToolbar::initWithFrame(const ui::Rect& frame) {
    return initWithFrameTitle(frame, "");
}

std::shared_ptr<ThumbsMainToolbar> ThumbsMainToolbar::initWithFrameTitle(const ui::Rect& frame,
                                                                         const std::string&) {
    // The bar is owned by a shared_ptr before the button exists, because that pointer is handed
    // over as the button's target.
    auto bar = std::make_shared<ThumbsMainToolbar>(frame);
    auto button = buttonWithImageNamed(ui::Rect(14, 14, 60, 60), "Reader-Back");
    button->addTargetActionForControlEvents(bar, &ThumbsMainToolbar::doneButtonTapped,
                                            ui::ControlEventTouchUpInside);
    bar->addSubview(button);
    return bar;
}

void ThumbsMainToolbar::doneButtonTapped(ui::Button* button) {
    if (auto d = delegate())
        d->tappedInToolbarDoneButton(this, button);
}

void ThumbsMainToolbar::showControlTapped(ui::Control* control) {
    if (auto d = delegate())
        d->tappedInToolbarShowControl(this, control);
}
