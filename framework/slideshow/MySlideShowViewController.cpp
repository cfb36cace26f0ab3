/*
 * Supplies what the pager template leaves open for images: the factory, the outlet table and the
 * page for one image.
 */
#include "MySlideShowViewController.h"

#include "ui/LayoutBindings.h"

std::shared_ptr<MySlideShowViewController> MySlideShowViewController::initWithTitleWithImages(const std::string& title,
                                                                                              const Items& images) {
    return std::make_shared<MySlideShowViewController>(title, images);
}

// The table is built once and shared by all instances, as it names a member, not an object.
const ui::LayoutBindings* MySlideShowViewController::layoutBindings() const {
    static const ui::LayoutBindings table{ui::outlet("pageView", &MySlideShowViewController::pageView)};
    return &table;
}

std::shared_ptr<MySlideShowPageViewController> MySlideShowViewController::makePage(const std::shared_ptr<ui::Image>& image) {
    // The page keeps this pointer weakly, so it does not prolong the slideshow's life.
    return MySlideShowPageViewController::initWithWithPageController(image, sharedAs<MySlideShowViewController>());
}
