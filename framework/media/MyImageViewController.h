#pragma once

#include "ui/ScrollViewDelegate.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace ui {
class Image;
class ImageView;
class ScrollView;
} // namespace ui

// The full-screen image viewer: the image in a zooming scroll view, kept vertically
// centred, with a back button that dismisses the viewer (presented modally in a
// navigation controller of its own). A tap on the image shows or hides the bars.
class MyImageViewController : public ui::ViewController, public ui::ScrollViewDelegate {
public:
    explicit MyImageViewController(std::string nibName = "");
    static std::shared_ptr<MyImageViewController> initWithImage(std::shared_ptr<ui::Image> image);
    static std::shared_ptr<MyImageViewController> initWithNibNameBundle(const std::string& nibName);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientationDuration(int, double) {}
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
    void backButtonPressed();
    // Keeps an image vertically centred in its scroll view through the content inset: with
    // H the scroll view's height and h the image view's, top H/2 − h/2 and bottom one more.
    static void centreImageVertically(ui::ScrollView& scrollView, const ui::View& imageView);

    const std::shared_ptr<ui::Image>& image() const { return _image; }
    void setImage(std::shared_ptr<ui::Image> image) { _image = std::move(image); }

    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::ScrollView> scrollView;
    std::weak_ptr<ui::ImageView> imageView;

private:
    std::shared_ptr<ui::Image> _image;
};
