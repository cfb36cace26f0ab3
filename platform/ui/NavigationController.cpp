/*
 * Keeps a stack of child screens in step with the one view and the bar they share. The stack
 * methods change stack_ first and then give transition() the old top, the new top and the screens
 * that left. transition() puts the new view in and refreshes the bar at once; if the controller is
 * visible, the end of the appearance calls and the removal of the old view wait for the main run
 * loop. Layout, bar and back title are worked out from stack_, so it must be final before
 * transition() is called. Until the view is loaded just the stack changes, and loadView() builds
 * from it.
 */
#include "ui/NavigationController.h"

#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/Screen.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/Window.h"

#include <algorithm>

namespace ui {

NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {}

std::shared_ptr<NavigationController>
NavigationController::initWithRootViewController(const std::shared_ptr<ViewController>& root) {
    auto nav = std::make_shared<NavigationController>();
    // A null root leaves the stack empty; topViewController() then answers null, which the other
    // methods check for.
    if (root) {
        nav->addChildViewController(root);
        nav->stack_.push_back(root);
    }
    return nav;
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (presentedViewController())
        return presentedViewController();
    return top;
}

void NavigationController::loadView() {
    auto v = std::make_shared<View>(Screen::mainScreen().bounds());
    v->setBackgroundColor(Color::whiteColor());
    // The bar must be a subview before install() runs: with it alone, size() - 1 gives index 0,
    // just below the bar, while an empty list would make the index wrap around.
    v->addSubview(bar_);
    // Set before install(), which reaches this view through view() and contentFrame().
    setView(v);
    if (auto top = topViewController())
        install(top);
    updateBar();
}

void NavigationController::setHidesBarsOnTap(bool hides) {
    hidesBarsOnTap_ = hides;
    // The recognizer is made once and kept when the setting goes off again; contentTapped() checks
    // the flag, so switching on and off never adds a second one.
    if (hides && !barTapRecognizer_) {
        barTapRecognizer_ = std::make_shared<TapGestureRecognizer>(sharedAs<NavigationController>(),
                                                                   &NavigationController::contentTapped);
        barTapRecognizer_->setCancelsTouchesInView(false);
        view()->addGestureRecognizer(barTapRecognizer_);
    }
}

void NavigationController::contentTapped() {
    if (!hidesBarsOnTap_ || !barTapRecognizer_)
        return;
    Point p = barTapRecognizer_->locationInView(view().get());
    // The strip from the top edge down to the bar's lower edge is left out just while the bar
    // shows. Once it is hidden, a tap at any height brings it back.
    if (!barHidden_ && p.y < NavigationBar::statusBarHeight + NavigationBar::height)
        return; // taps on the bar are the bar's own
    setNavigationBarHiddenAnimated(!barHidden_, true);
}

Rect NavigationController::contentFrame() const {
    Rect b = const_cast<NavigationController*>(this)->view()->bounds();
    // With the bar hidden the content starts at 0 and so also covers the status bar strip. A view
    // shorter than the bar area gets height 0, not a negative one.
    double top = barHidden_ ? 0 : NavigationBar::statusBarHeight + NavigationBar::height;
    return Rect(0, top, b.width(), std::max(0.0, b.height() - top));
}

void NavigationController::viewWillLayoutSubviews() {
    Rect b = view()->bounds();
    bar_->setFrame(Rect(0, NavigationBar::statusBarHeight, b.width(), NavigationBar::height));
    bar_->setHidden(barHidden_);
    // The top's frame is set here again because a new size of this view changes contentFrame(); a
    // screen without a loaded view gets its frame later in install().
    if (auto top = topViewController(); top && top->isViewLoaded())
        top->view()->setFrame(contentFrame());
}

void NavigationController::install(const std::shared_ptr<ViewController>& vc) {
    auto& v = vc->view();
    v->setFrame(contentFrame());
    // A view that is already in place is not inserted twice, as when a screen is popped and pushed
    // again before the run loop has removed it. Otherwise, with subviews [old, bar], size() - 1 is
    // 1 and the result is [old, new, bar].
    if (v->superview().get() != view().get())
        view()->insertSubviewAtIndex(v, view()->subviews().size() - 1); // below the bar
    view()->bringSubviewToFront(bar_);
}

void NavigationController::updateBar() {
    auto top = topViewController();
    std::optional<std::string> backTitle;
    // The back title comes from the screen beneath the top: its back item's title, else its own
    // title, else "Back". With [Home, Detail] and no back item the bar gets "Home"; with a single
    // screen the title stays unset.
    if (stack_.size() > 1) {
        auto& below = stack_[stack_.size() - 2];
        if (auto item = below->navigationItem()->backBarButtonItem())
            backTitle = item->title();
        else if (!below->navigationItem()->title().empty())
            backTitle = below->navigationItem()->title();
        else
            backTitle = "Back";
    }
    // This controller owns the bar, so a strong pointer inside a callback held by the bar would
    // keep both alive for good.
    std::weak_ptr<NavigationController> weak = sharedAs<NavigationController>();
    bar_->setContent(top ? top->navigationItem() : nullptr, backTitle, [weak] {
        if (auto nav = weak.lock())
            nav->popViewControllerAnimated(true);
    });
}

std::vector<std::shared_ptr<ViewController>> NavigationController::appearanceChildren() const {
    // Screens further down are children too, but just the top one is on display.
    if (auto top = topViewController())
        return {top};
    return {};
}

void NavigationController::transition(const std::shared_ptr<ViewController>& from,
                                      const std::shared_ptr<ViewController>& to,
                                      std::vector<std::shared_ptr<ViewController>> removed, bool animated) {
    lastAnimated_ = animated;
    // Without a view there is nothing to swap or announce. The screens that left lose their parent
    // right away, and loadView() will install whatever is on top by then.
    if (!isViewLoaded()) {
        for (auto& r : removed)
            r->removeFromParentViewController();
        return;
    }
    bool visible = isVisible();
    if (to)
        install(to);
    updateBar();
    // Off screen the swap is finished here, without appearance calls and without waiting for the
    // run loop.
    if (!visible) {
        if (from && from != to && from->isViewLoaded())
            from->view()->removeFromSuperview();
        for (auto& r : removed)
            r->removeFromParentViewController();
        return;
    }
    // Each begin call here is matched by an end call in the block below, the leaving screen first
    // both times.
    if (from)
        from->beginAppearanceTransition(false, animated);
    if (to)
        to->beginAppearanceTransition(true, animated);
    // The block holds strong pointers, so the controller and the screens live until the end calls
    // are made, even if the caller drops them.
    auto self = sharedAs<NavigationController>();
    ns::RunLoop::mainRunLoop().perform([self, from, to, removed] {
        // Layout runs before the end calls, so screens have their final frames when told they have
        // appeared.
        if (Window* w = self->view()->window())
            w->layoutIfNeeded();
        if (from)
            from->endAppearanceTransition();
        if (to)
            to->endAppearanceTransition();
        // The stack may have changed since the block was queued. If B is popped and pushed again
        // before it runs, B is the top once more, so its view stays; the search below likewise
        // keeps its parent link.
        if (from && from != self->topViewController() && from->isViewLoaded() &&
            from->view()->superview() == self->view())
            from->view()->removeFromSuperview();
        for (auto& r : removed)
            if (std::find(self->stack_.begin(), self->stack_.end(), r) == self->stack_.end())
                r->removeFromParentViewController();
    });
}

void NavigationController::pushViewControllerAnimated(const std::shared_ptr<ViewController>& vc,
                                                      bool animated) {
    if (!vc)
        return;
    // Screens are told apart by pointer. With the same one in the stack twice, popping it would
    // still find the other entry in transition() and never detach it.
    if (std::find(stack_.begin(), stack_.end(), vc) != stack_.end()) {
        ns::Log("Pushing the same view controller instance more than once is not supported (%@)",
                vc->nibName());
        return;
    }
    auto from = topViewController();
    addChildViewController(vc);
    stack_.push_back(vc);
    transition(from, vc, {}, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    // The root is never popped; null tells the caller that nothing changed.
    if (stack_.size() <= 1)
        return nullptr;
    // Taken before pop_back(), as this pointer keeps the screen alive for the transition and the
    // return value.
    auto from = stack_.back();
    stack_.pop_back();
    transition(from, topViewController(), {from}, animated);
    return from;
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.size() <= 1)
        return {};
    // From [A, B, C] this takes {B, C}, bottom first; from is C and the stack shrinks to [A].
    std::vector<std::shared_ptr<ViewController>> popped(stack_.begin() + 1, stack_.end());
    auto from = stack_.back();
    stack_.resize(1);
    // Screens between the top and the root leave without appearance calls.
    for (auto& p : popped)
        if (p != from && p->isViewLoaded())
            p->view()->removeFromSuperview();
    // The old top's view was left in place above, so that transition() can remove it after its
    // disappearance calls.
    transition(from, topViewController(), popped, animated);
    return popped;
}

void NavigationController::setViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& controllers) {
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> removed;
    // Only screens missing from the new list are let go: going from [A, B] to [B, C] removes A,
    // with B as the old top and C as the new one.
    for (auto& old : stack_)
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end())
            removed.push_back(old);
    stack_ = controllers;
    for (auto& vc : stack_)
        addChildViewController(vc);
    auto to = topViewController();
    // If the top stays the same, both ends are null and it gets no appearance calls. transition()
    // still has to run, since the back title may differ and the removed screens must be detached.
    transition(from == to ? nullptr : from, from == to ? nullptr : to, removed, false);
}

void NavigationController::setNavigationBarHidden(bool hidden) {
    setNavigationBarHiddenAnimated(hidden, false);
}

void NavigationController::setNavigationBarHiddenAnimated(bool hidden, bool) {
    // Set first because contentFrame() reads it. Before the view is loaded this is all that
    // happens, and viewWillLayoutSubviews() applies the flag later.
    barHidden_ = hidden;
    if (isViewLoaded()) {
        bar_->setHidden(hidden);
        if (auto top = topViewController(); top && top->isViewLoaded())
            top->view()->setFrame(contentFrame());
        view()->setNeedsLayout();
    }
}

} // namespace ui
