#pragma once
// What a screen shows in the navigation bar while it is on top: title or title view, and
// the bar buttons on the left and right.

#include "ui/BarButtonItem.h"

#include <memory>
#include <string>

namespace ui {

class NavigationBar;
class View;

class NavigationItem {
public:
    const std::string& title() const { return title_; }
    void setTitle(std::string t);
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> v);
    const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    void setLeftBarButtonItemAnimated(std::shared_ptr<BarButtonItem> item, bool) {
        setLeftBarButtonItem(std::move(item));
    }
    const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    void setRightBarButtonItemAnimated(std::shared_ptr<BarButtonItem> item, bool) {
        setRightBarButtonItem(std::move(item));
    }
    // The item the next screen's back button shows (its title), when set.
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool h);

    // The bar showing this item, told of each change.
    void setNavigationBar(const std::shared_ptr<NavigationBar>& bar) { bar_ = bar; }

private:
    void changed();
    std::string title_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<BarButtonItem> left_, right_, back_;
    bool hidesBackButton_ = false;
    std::weak_ptr<NavigationBar> bar_;
};

} // namespace ui
