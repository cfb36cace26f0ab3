/*
 * Runs the paging of a slideshow whose item and page types are template parameters: a derived
 * class supplies makePage, and the pager asks this class, as its data source, for the pages.
 * viewDidLoad builds the pager, shows page 0 and embeds the pager in the screen. From then on a
 * request for the page before or after another goes through neighbour, which first updates the
 * counter and then builds the adjoining page. Positions are zero-based indexes into
 * _objectsToShow, which no method here changes after construction.
 */
#pragma once
// What the image slideshow and the media slideshow share: a horizontal pager over the
// whole screen with one page per item, a title, the page counter ("position/count") as
// the right bar button, and the progress overlay ("Waiting...", which nothing calls).
// Each page is made anew on every request; the counter shows the page last passed to
// updatePageIndex (the last call wins).

#include "MyProgressOverlay.h"
#include "MySlideShowPaging.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/PageViewController.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

template <class Item, class Page>
class MySlideShowPager : public ui::ViewController,
                         public ui::PageViewControllerDataSource,
                         public ui::PageViewControllerDelegate {
public:
    using Items = std::vector<Item>;
    MySlideShowPager(std::string title, Items items) : _title(std::move(title)), _objectsToShow(std::move(items)) {}

    void viewDidLoad() override {
        ui::ViewController::viewDidLoad();
        _pageController = MySlideShowPaging::makePager();
        // The empty view pointer limits this call to the title and the bar colours; pageView
        // itself is painted by updatePageIndex at the end.
        MySlideShowPaging::updateColors(*this, _title, {});
        auto self = sharedAs<MySlideShowPager>();
        _pageController->setDelegate(self);
        _pageController->setDataSource(self);
        // An empty list must skip this step, since getPageAtIndex(0) would throw.
        if (!_objectsToShow.empty()) {
            auto first = getPageAtIndex(0);
            _pageController->setViewControllersDirectionAnimatedCompletion(
                {first}, ui::PageViewControllerNavigationDirection::Forward, false, nullptr);
            updateBar(first);
        }
        MySlideShowPaging::installPager(*this, _pageController);
        updatePageIndex(0);
    }
    void viewWillAppear(bool animated) override {
        ui::ViewController::viewWillAppear(animated);
        addObservers();
        updateColors();
    }
    void viewWillDisappear(bool animated) override {
        ui::ViewController::viewWillDisappear(animated);
        removeObservers();
    }
    void addObservers() {}
    void removeObservers() {}
    void updateBar(const std::shared_ptr<ui::ViewController>&) {}
    void updateColors() { MySlideShowPaging::updateColors(*this, _title, pageView); }

    // The index must lie within the list: at() throws std::out_of_range otherwise, also for a
    // negative index, which becomes a huge size_t.
    std::shared_ptr<Page> getPageAtIndex(long index) {
        ns::Log("getPageAtIndex %ld", index);
        auto page = makePage(_objectsToShow.at(size_t(index)));
        page->setIndex(index);
        // Passes the index of the last page, so five items give 4.
        page->setTotalPages(long(_objectsToShow.size()) - 1);
        return page;
    }
    // Takes the zero-based index; setCounter adds the one for display.
    void updatePageIndex(long index) {
        ns::Log("updatePageIndex %ld", index);
        MySlideShowPaging::setCounter(*this, index, _objectsToShow.size());
        updateColors();
        _currentPageIndex = index;
    }
    // Leaves for the bottom of the navigation stack, while goBack leaves one screen only; without
    // a navigation controller both do nothing.
    void close() {
        if (auto navigation = navigationController())
            navigation->popToRootViewControllerAnimated(true);
    }
    void goBack() {
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
    }

    std::shared_ptr<ui::ViewController>
    pageViewControllerViewControllerBeforeViewController(ui::PageViewController&, ui::ViewController& page) override {
        return neighbour(page, false);
    }
    std::shared_ptr<ui::ViewController>
    pageViewControllerViewControllerAfterViewController(ui::PageViewController&, ui::ViewController& page) override {
        return neighbour(page, true);
    }
    long presentationCountForPageViewController(ui::PageViewController&) override {
        ns::Log("presentationCountForPageViewController");
        return 0;
    }
    long presentationIndexForPageViewController(ui::PageViewController&) override { return 0; }

    void showHUD() { showHUD("Waiting..."); }
    void showHUD(const std::string& text) { _overlay.showHUD(view(), text); }
    void showHudNow() { _overlay.showHudNow(); }
    void hideHUD() { hideHUDWithDuration(0.3f); }
    void hideHUDWithDuration(float duration) { _overlay.hideHUDWithDuration(duration); }

    const Items& objectsToShow() const { return _objectsToShow; }
    const std::string& slideshowTitle() const { return _title; }
    const std::shared_ptr<ui::PageViewController>& pageController() const { return _pageController; }
    long currentPageIndex() const { return _currentPageIndex; }

    // Held weakly and bound as a layout outlet by the derived class; updateColors passes over it
    // while it is empty.
    std::weak_ptr<ui::View> pageView;

protected:
    // A new page on the item, made with this slideshow.
    virtual std::shared_ptr<Page> makePage(const Item& item) = 0;

private:
    // Serves both data source calls. The page asked about becomes the current one, not the page
    // returned: with five items, asking for the page after index 1 shows "2/5" and returns the
    // page of index 2.
    std::shared_ptr<ui::ViewController> neighbour(ui::ViewController& page, bool after) {
        // The reference cast throws std::bad_cast for another class, so the pager may hold only
        // pages of type Page.
        long i = dynamic_cast<Page&>(page).index();
        updateBar(page.sharedAs<ui::ViewController>());
        updatePageIndex(i);
        long next = MySlideShowPaging::neighbourIndex(i, after, _objectsToShow.size());
        // Null tells the pager that there is no page on that side.
        return next >= 0 ? getPageAtIndex(next) : nullptr;
    }

    std::string _title;
    Items _objectsToShow;
    // Null until viewDidLoad has run.
    std::shared_ptr<ui::PageViewController> _pageController;
    long _currentPageIndex = 0;
    MyProgressOverlay _overlay; // hud and timer
};
