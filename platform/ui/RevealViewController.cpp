/*
 * Swaps two child controllers inside one container view and drives their appearance transitions.
 * shown_ is the state that loading, layout and appearance forwarding read, and showViewController
 * changes it. Before the container's view is loaded a switch just records the choice, which
 * loadView installs later. While the container is visible, a switch begins the transitions at once
 * and ends them from the main run loop.
 */
#include "ui/RevealViewController.h"

#include "foundation/RunLoop.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace ui {

// shown_ is built from the members, since the parameters have been moved from, so front_ and left_
// must stay declared before it. Without a front screen the left one is shown.
RevealViewController::RevealViewController(std::shared_ptr<ViewController> front,
                                           std::shared_ptr<ViewController> left)
    : front_(std::move(front)), left_(std::move(left)), shown_(front_ ? front_ : left_) {}

void RevealViewController::loadView() {
    setView(std::make_shared<View>(Screen::mainScreen().bounds()));
    // The children join once the container's own view exists.
    for (auto& child : {front_, left_})
        if (child && child->parentViewController().get() != this)
            addChildViewController(child);
    if (shown_)
        install(shown_);
}

void RevealViewController::install(const std::shared_ptr<ViewController>& vc) {
    auto& v = vc->view();
    v->setFrame(view()->bounds());
    if (v->superview().get() != view().get())
        view()->addSubview(v);
}

void RevealViewController::viewWillLayoutSubviews() {
    if (shown_ && shown_->isViewLoaded())
        shown_->view()->setFrame(view()->bounds());
}

std::vector<std::shared_ptr<ViewController>> RevealViewController::appearanceChildren() const {
    if (shown_)
        return {shown_};
    return {};
}

void RevealViewController::showViewController(const std::shared_ptr<ViewController>& vc) {
    if (!vc || vc == shown_ || (vc != front_ && vc != left_))
        return;
    auto from = shown_;
    shown_ = vc;
    if (!isViewLoaded())
        return;
    install(vc);
    if (!isVisible()) {
        if (from && from->isViewLoaded())
            from->view()->removeFromSuperview();
        return;
    }
    if (from)
        from->beginAppearanceTransition(false, true);
    vc->beginAppearanceTransition(true, true);
    auto self = sharedAs<RevealViewController>();
    // The block holds shared pointers to the container and both screens, so they live until it has
    // run.
    ns::RunLoop::mainRunLoop().perform([self, from, vc] {
        if (Window* w = self->view()->window())
            w->layoutIfNeeded();
        if (from)
            from->endAppearanceTransition();
        vc->endAppearanceTransition();
        // The old view stays if a later switch brought it back. After front, left, front before
        // the loop runs, the first block finds from equal to shown_ and keeps it; the second
        // removes the left view.
        if (from && from != self->shown_ && from->isViewLoaded() && from->view()->superview() == self->view())
            from->view()->removeFromSuperview();
    });
}

} // namespace ui
