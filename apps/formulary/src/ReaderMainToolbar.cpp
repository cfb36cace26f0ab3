/*
 * Lays out the reader's top bar, passes its button taps to a delegate and fades the bar in and
 * out. The static factories create the bar and then add its buttons, each bound to a member
 * function that forwards to the delegate if it is still alive. Showing and hiding both hinge on
 * the hidden flag, which changes at the start of a fade in and at the end of a fade out.
 */
#include "ReaderMainToolbar.h"

#include "ReaderDocument.h"

namespace {
constexpr double buttonSize = 60;
constexpr double animationDuration = 0.25;
} // namespace

ReaderMainToolbar::ReaderMainToolbar(const ui::Rect& frame) : reader::ToolbarView(frame) {}

std::shared_ptr<ReaderMainToolbar> ReaderMainToolbar::initWithFrame(const ui::Rect& frame) {
    return initWithFrameDocument(frame, nullptr);
}

// The buttons are added here and not in the constructor because makeButton calls shared_from_this,
// which needs a shared_ptr already owning the bar.
std::shared_ptr<ReaderMainToolbar>
ReaderMainToolbar::initWithFrameDocument(const ui::Rect& frame, const std::shared_ptr<ReaderDocument>&) {
    auto bar = std::make_shared<ReaderMainToolbar>(frame);
    double w = frame.width();
    bar->addSubview(bar->makeButton(ui::Rect(14, 14, buttonSize, buttonSize), "Reader-Close",
                                    &ReaderMainToolbar::doneButtonTapped));
    // Placed from the right edge: with a width of 320 the button runs from 236 to 296.
    bar->addSubview(bar->makeButton(ui::Rect(w - 84, 14, buttonSize, buttonSize), "Reader-Thumbs",
                                    &ReaderMainToolbar::thumbsButtonTapped));
    return bar;
}

std::shared_ptr<ui::Button> ReaderMainToolbar::makeButton(ui::Rect frame, const std::string& image,
                                                          void (ReaderMainToolbar::*action)(ui::Button*)) {
    auto button = buttonWithImageNamed(frame, image);
    button->addTargetActionForControlEvents(std::static_pointer_cast<ReaderMainToolbar>(shared_from_this()),
                                            action, ui::ControlEventTouchUpInside);
    return button;
}

// Locking the weak delegate keeps it alive for the length of the call; once it is gone the tap
// does nothing.
#define FORWARD(action, call)                                                                                \
    void ReaderMainToolbar::action(ui::Button* button) {                                                     \
        if (auto d = delegate())                                                                             \
            d->call(this, button);                                                                           \
    }
FORWARD(doneButtonTapped, tappedInToolbarDoneButton)
FORWARD(thumbsButtonTapped, tappedInToolbarThumbsButton)
FORWARD(exportButtonTapped, tappedInToolbarExportButton)
FORWARD(printButtonTapped, tappedInToolbarPrintButton)
FORWARD(emailButtonTapped, tappedInToolbarEmailButton)
FORWARD(markButtonTapped, tappedInToolbarMarkButton)
FORWARD(openRelatedStudioTapped, tappedInToolbarStudioButton)
FORWARD(openRelatedCommentoTapped, tappedInToolbarCommentoButton)
#undef FORWARD

void ReaderMainToolbar::hideToolbar() {
    // The flag is set when the fade ends, so until then the bar still counts as visible and
    // showToolbar returns early.
    if (isHidden())
        return;
    // The blocks hold a strong reference, so the bar lives at least until the completion has run.
    auto self = std::static_pointer_cast<ReaderMainToolbar>(shared_from_this());
    ui::View::animateWithDurationAnimationsCompletion(
        animationDuration, [self] { self->setAlpha(0); }, [self](bool) { self->setHidden(true); });
}

void ReaderMainToolbar::showToolbar() {
    if (!isHidden())
        return;
    updateBookmarkImage();
    auto self = std::static_pointer_cast<ReaderMainToolbar>(shared_from_this());
    ui::View::animateWithDurationAnimations(animationDuration, [self] {
        // Unhidden before the alpha rises, as a hidden view would not show the fade.
        self->setHidden(false);
        self->setAlpha(1);
    });
}

// Picks markImageY for a marked page and markImageN otherwise. Without a mark button the call does
// nothing, so callers need not check.
void ReaderMainToolbar::setBookmarkState(bool state) {
    if (!markButton)
        return;
    markButton->setImageForState(state ? markImageY : markImageN, ui::ControlState::Normal);
    markButton->setEnabled(true);
}

void ReaderMainToolbar::updateBookmarkImage() {
    if (markButton)
        markButton->setEnabled(true);
}
