/*
 * Supplies what the pager base needs to show media items: the binding of its page view and a page
 * for a given item.
 */
#include "MySlideShowMediaViewController.h"

#include "ui/LayoutBindings.h"

std::shared_ptr<MySlideShowMediaViewController>
MySlideShowMediaViewController::initWithTitleWithMedia(const std::string& title, const Items& media) {
    return std::make_shared<MySlideShowMediaViewController>(title, media);
}

const ui::LayoutBindings* MySlideShowMediaViewController::layoutBindings() const {
    static const ui::LayoutBindings table{ui::outlet("pageView", &MySlideShowMediaViewController::pageView)};
    return &table;
}

std::shared_ptr<MySlideShowMediaPageViewController>
MySlideShowMediaViewController::makePage(const std::shared_ptr<MyMedia>& media) {
    // The page receives a shared_ptr to this slideshow but stores it weakly, so pages don't keep
    // their slideshow alive.
    return MySlideShowMediaPageViewController::initWithWithPageController(media,
                                                                          sharedAs<MySlideShowMediaViewController>());
}
