/*
 * Binds the pager template to shared images and their zoomable pages. Construction is inherited
 * from the template, whose getPageAtIndex calls makePage for each page it builds, so this class
 * adds only the image-specific parts.
 */
#pragma once

#include "MySlideShowPageViewController.h"
#include "MySlideShowPager.h"

#include <memory>
#include <string>

namespace ui {
class Image;
}

// A paged slideshow of images: one zoomable image per page.
class MySlideShowViewController : public MySlideShowPager<std::shared_ptr<ui::Image>, MySlideShowPageViewController> {
public:
    using MySlideShowPager::MySlideShowPager;
    static std::shared_ptr<MySlideShowViewController> initWithTitleWithImages(const std::string& title,
                                                                              const Items& images);
    const ui::LayoutBindings* layoutBindings() const override;

protected:
    std::shared_ptr<MySlideShowPageViewController> makePage(const std::shared_ptr<ui::Image>& image) override;
};
