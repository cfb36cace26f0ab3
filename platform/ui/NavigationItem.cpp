/*
 * Stores what a screen wants in the navigation bar; each setter saves its value and then calls
 * changed(), which asks the bar for a new layout.
 */
#include "ui/NavigationItem.h"

#include "ui/NavigationBar.h"

namespace ui {

void NavigationItem::changed() {
    // The bar is held weakly, so an item with no bar, or one whose bar is gone, just keeps the
    // value.
    if (auto bar = bar_.lock())
        bar->setNeedsLayout();
}

void NavigationItem::setTitle(std::string t) {
    title_ = std::move(t);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> v) {
    titleView_ = std::move(v);
    changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    left_ = std::move(item);
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    right_ = std::move(item);
    changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    back_ = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool h) {
    hidesBackButton_ = h;
    changed();
}

} // namespace ui
