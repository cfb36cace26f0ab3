#pragma once
// Pages of child screens, one shown at a time (UIPageViewController, scroll style).
//
// The data source is asked for a neighbour only when a turn goes towards it: a
// sideways drag across the pager that ends 40 points or more from where it began (to
// the left: the page after, to the right: the page before), or turnForward() /
// turnReverse(). Each turn asks exactly once, for the neighbour of the current page in
// that direction, and nothing else is asked in advance. The new page becomes a child
// screen and gets its appearance calls (will now, did once the run loop turns) while
// the old one gets its disappearance calls; the pages also appear and disappear with
// the pager itself. presentationCountForPageViewController is asked after each change
// of page; the pager draws no page dots of its own.

#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class PageViewController;

enum class PageViewControllerTransitionStyle { PageCurl, Scroll };
enum class PageViewControllerNavigationOrientation { Horizontal, Vertical };
enum class PageViewControllerNavigationDirection { Forward, Reverse };

class PageViewControllerDataSource {
public:
    virtual ~PageViewControllerDataSource() = default;
    virtual std::shared_ptr<ViewController>
    pageViewControllerViewControllerBeforeViewController(PageViewController& pager, ViewController& page) = 0;
    virtual std::shared_ptr<ViewController>
    pageViewControllerViewControllerAfterViewController(PageViewController& pager, ViewController& page) = 0;
    virtual long presentationCountForPageViewController(PageViewController&) { return 0; }
    virtual long presentationIndexForPageViewController(PageViewController&) { return 0; }
};

class PageViewControllerDelegate {
public:
    virtual ~PageViewControllerDelegate() = default;
    virtual void pageViewControllerDidFinishAnimatingPreviousViewControllersTransitionCompleted(
        PageViewController&, bool, const std::vector<std::shared_ptr<ViewController>>&, bool) {}
};

class PageViewController : public ViewController {
public:
    PageViewController(PageViewControllerTransitionStyle style, PageViewControllerNavigationOrientation orientation);
    static std::shared_ptr<PageViewController>
    initWithTransitionStyleNavigationOrientationOptions(PageViewControllerTransitionStyle style,
                                                        PageViewControllerNavigationOrientation orientation);

    PageViewControllerTransitionStyle transitionStyle() const { return style_; }
    PageViewControllerNavigationOrientation navigationOrientation() const { return orientation_; }
    std::shared_ptr<PageViewControllerDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PageViewControllerDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<PageViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PageViewControllerDelegate> d) { delegate_ = std::move(d); }

    // The page shown (none or one).
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return pages_; }
    void setViewControllersDirectionAnimatedCompletion(const std::vector<std::shared_ptr<ViewController>>& pages,
                                                       PageViewControllerNavigationDirection direction,
                                                       bool animated, std::function<void(bool)> completion);
    // A person's turn: true when the data source gave a page.
    bool turnForward();
    bool turnReverse();

    void loadView() override;
    void viewWillLayoutSubviews() override;

protected:
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override { return pages_; }

private:
    bool turn(PageViewControllerNavigationDirection direction);
    void show(const std::shared_ptr<ViewController>& page, bool animated);

    PageViewControllerTransitionStyle style_;
    PageViewControllerNavigationOrientation orientation_;
    std::weak_ptr<PageViewControllerDataSource> dataSource_;
    std::weak_ptr<PageViewControllerDelegate> delegate_;
    std::vector<std::shared_ptr<ViewController>> pages_;
};

} // namespace ui
