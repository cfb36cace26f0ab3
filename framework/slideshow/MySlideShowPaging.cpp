/*
 * Stateless helpers that build the pager, embed it, write to the navigation bar and work out the
 * neighbouring index; the screen and the values come from the caller on each call.
 */
#include "MySlideShowPaging.h"

#include "MyAppColors.h"
#include "foundation/Format.h"
#include "ui/BarButtonItem.h"
#include "ui/PageViewController.h"

namespace MySlideShowPaging {

std::shared_ptr<ui::PageViewController> makePager() {
    return ui::PageViewController::initWithTransitionStyleNavigationOrientationOptions(
        ui::PageViewControllerTransitionStyle::Scroll, ui::PageViewControllerNavigationOrientation::Horizontal);
}

// The pager becomes a child before its view is added, and is told of its parent last, the usual
// order for nesting view controllers.
void installPager(ui::ViewController& screen, const std::shared_ptr<ui::PageViewController>& pager) {
    pager->view()->setFrame(screen.view()->bounds());
    screen.addChildViewController(pager);
    screen.view()->addSubview(pager->view());
    pager->didMoveToParentViewController(&screen);
}

void setCounter(ui::ViewController& screen, long index, unsigned long count) {
    auto counter = std::make_shared<ui::BarButtonItem>();
    counter->setTitle(ns::format("%ld/%lu", index + 1, count));
    screen.navigationItem()->setRightBarButtonItem(counter);
}

void updateColors(ui::ViewController& screen, const std::string& title, const std::weak_ptr<ui::View>& pageView) {
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(screen.navigationItem(), title);
    MyAppColors::instance()->updateColorsOnNavigationBar(screen.navigationController());
    if (auto view = pageView.lock())
        view->setBackgroundColor(ui::Color::whiteColor());
}

long neighbourIndex(long i, bool after, unsigned long count) {
    // The count is made signed before subtracting, as an unsigned 0 - 1 would wrap to a huge
    // number. With five pages, index 4 has no page after it.
    if (after)
        return i < long(count) - 1 ? i + 1 : -1;
    return i >= 1 ? i - 1 : -1;
}

} // namespace MySlideShowPaging
