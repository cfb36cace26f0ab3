#pragma once

#include "MySlideShowMediaPageViewController.h"
#include "MySlideShowPager.h"

#include <memory>
#include <string>

class MyMedia;

// A paged slideshow of media items: one page per item with its thumbnail, its name and
// a button that downloads or opens it.
class MySlideShowMediaViewController
    : public MySlideShowPager<std::shared_ptr<MyMedia>, MySlideShowMediaPageViewController> {
public:
    using MySlideShowPager::MySlideShowPager;
    static std::shared_ptr<MySlideShowMediaViewController> initWithTitleWithMedia(const std::string& title,
                                                                                  const Items& media);
    const ui::LayoutBindings* layoutBindings() const override;

    // Never set.
    std::shared_ptr<void> questionObserver;

protected:
    std::shared_ptr<MySlideShowMediaPageViewController> makePage(const std::shared_ptr<MyMedia>& media) override;
};
