/*
 * Shows one child screen at a time and swaps it on a sideways drag or a direct call. PagerView
 * adds up a drag and calls turnForward() or turnReverse(); turn() asks the data source for the
 * neighbour, and show() replaces the page and then tells the data source. pages_ holds at most one
 * screen and is what layout, loading and turning work from. Appearance calls begin inside show()
 * and end on the main run loop.
 */
#include "ui/PageViewController.h"

#include "foundation/RunLoop.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"

#include <cmath>

namespace ui {

namespace {

constexpr double kTurnDistance = 40;

// The pager's own view: takes sideways drags and turns the page when one ends far enough.
class PagerView : public ScrollView {
public:
    PagerView(const Rect& frame, std::weak_ptr<PageViewController> pager) : ScrollView(frame), pager_(std::move(pager)) {}
    bool canScrollHorizontally() const override { return true; }
    void dragBegan() override { dragged_ = 0; }
    // Signed steps are summed, so moving back cancels: -60 and then +30 leaves -30, which is too
    // short to turn.
    void dragMovedBy(double dx, double) override { dragged_ += dx; }
    void dragEnded() override {
        auto pager = pager_.lock();
        // A net distance of exactly 40 turns the page; a pager that is already gone is ignored.
        if (!pager || std::abs(dragged_) < kTurnDistance)
            return;
        if (dragged_ < 0)
            pager->turnForward();
        else
            pager->turnReverse();
    }

private:
    // Weak because the pager owns this view; a strong pointer would form a cycle.
    std::weak_ptr<PageViewController> pager_;
    double dragged_ = 0;
};

} // namespace

PageViewController::PageViewController(PageViewControllerTransitionStyle style,
                                       PageViewControllerNavigationOrientation orientation)
    : style_(style), orientation_(orientation) {}

std::shared_ptr<PageViewController> PageViewController::initWithTransitionStyleNavigationOrientationOptions(
    PageViewControllerTransitionStyle style, PageViewControllerNavigationOrientation orientation) {
    return std::make_shared<PageViewController>(style, orientation);
}

void PageViewController::loadView() {
    auto v = std::make_shared<PagerView>(Screen::mainScreen().bounds(), sharedAs<PageViewController>());
    setView(v);
    // Pages set before the view was loaded go in here, since show() leaves views alone until then.
    for (auto& page : pages_)
        v->addSubview(page->view());
}

void PageViewController::viewWillLayoutSubviews() {
    for (auto& page : pages_)
        if (page->isViewLoaded())
            page->view()->setFrame(view()->bounds());
}

void PageViewController::setViewControllersDirectionAnimatedCompletion(
    const std::vector<std::shared_ptr<ViewController>>& pages, PageViewControllerNavigationDirection, bool animated,
    std::function<void(bool)> completion) {
    // Just the first page of the list is used; an empty list takes the current page away.
    show(pages.empty() ? nullptr : pages.front(), animated);
    // Completion gets true even when show() found the same page and did nothing.
    if (completion)
        ns::RunLoop::mainRunLoop().perform([completion] { completion(true); });
}

bool PageViewController::turnForward() { return turn(PageViewControllerNavigationDirection::Forward); }
bool PageViewController::turnReverse() { return turn(PageViewControllerNavigationDirection::Reverse); }

bool PageViewController::turn(PageViewControllerNavigationDirection direction) {
    auto source = dataSource();
    if (!source || pages_.empty())
        return false;
    auto current = pages_.front();
    auto next = direction == PageViewControllerNavigationDirection::Forward
                    ? source->pageViewControllerViewControllerAfterViewController(*this, *current)
                    : source->pageViewControllerViewControllerBeforeViewController(*this, *current);
    if (!next)
        return false;
    // Copied before show() clears pages_, because the delegate is told which page was there
    // before.
    std::vector<std::shared_ptr<ViewController>> previous = pages_;
    show(next, true);
    if (auto d = delegate())
        d->pageViewControllerDidFinishAnimatingPreviousViewControllersTransitionCompleted(*this, true, previous, true);
    return true;
}

void PageViewController::show(const std::shared_ptr<ViewController>& page, bool animated) {
    auto old = pages_.empty() ? nullptr : pages_.front();
    // Also covers null to null. Nothing is announced and the data source is not asked for its
    // count.
    if (old == page)
        return;
    // Read once, so that the begin calls and the queued end calls always come in pairs, even if
    // visibility changes in between.
    bool visible = isVisible() && isViewLoaded();
    if (old) {
        // The old page hears that it is leaving while its view is still in place.
        if (visible)
            old->beginAppearanceTransition(false, animated);
        if (old->isViewLoaded())
            old->view()->removeFromSuperview();
        old->removeFromParentViewController();
    }
    pages_.clear();
    if (page) {
        addChildViewController(page);
        pages_.push_back(page);
        // Otherwise loadView() adds the page's view later.
        if (isViewLoaded()) {
            page->view()->setFrame(view()->bounds());
            view()->addSubview(page->view());
        }
        if (visible)
            page->beginAppearanceTransition(true, animated);
        page->didMoveToParentViewController(this);
    }
    // The captured pointers keep the old page alive until its end call, although pages_ no longer
    // holds it.
    if (visible)
        ns::RunLoop::mainRunLoop().perform([old, page] {
            if (old)
                old->endAppearanceTransition();
            if (page)
                page->endAppearanceTransition();
        });
    if (auto source = dataSource())
        if (source->presentationCountForPageViewController(*this) > 0)
            source->presentationIndexForPageViewController(*this);
}

} // namespace ui
