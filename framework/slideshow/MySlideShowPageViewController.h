#pragma once

#include "ui/ScrollViewDelegate.h"
#include "ui/ViewController.h"

#include <memory>

class MySlideShowViewController;
namespace ui {
class Control;
class Image;
class ImageView;
class ScrollView;
} // namespace ui

// One page of the image slideshow: the image, zoomable and vertically centred; its
// button opens the image full-screen over the slideshow.
class MySlideShowPageViewController : public ui::ViewController, public ui::ScrollViewDelegate {
public:
    MySlideShowPageViewController(std::shared_ptr<ui::Image> image, std::weak_ptr<MySlideShowViewController> slideshow);
    static std::shared_ptr<MySlideShowPageViewController>
    initWithWithPageController(std::shared_ptr<ui::Image> image, const std::shared_ptr<MySlideShowViewController>& slideshow);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
    void willRotateToInterfaceOrientationDuration(int, double) {}
    void buttonClicked(ui::Control* sender);
    void backButtonPressed();

    long index() const { return _index; }
    void setIndex(long index) { _index = index; }
    long totalPages() const { return _totalPages; }
    void setTotalPages(long total) { _totalPages = total; }
    const std::shared_ptr<ui::Image>& image() const { return _image; }
    // The slideshow that made the page, held weakly: the slideshow holds its pages.
    std::shared_ptr<MySlideShowViewController> myPageViewController() const { return _myPageViewController.lock(); }
    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::ScrollView> scrollView;
    std::weak_ptr<ui::ImageView> imageView;

private:
    std::shared_ptr<ui::Image> _image;
    std::weak_ptr<MySlideShowViewController> _myPageViewController;
    long _index = 0;
    long _totalPages = 0;
};
