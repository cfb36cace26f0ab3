/*
 * Shows one image of a slideshow in a scroll view that can zoom it, and opens it through MyImage
 * when the button is clicked. The image is passed in at construction and put into its view on
 * load. After each appearance the page reports its index to the slideshow, which it holds weakly
 * and so has to lock each time.
 */
#include "MySlideShowPageViewController.h"

#include "MyImage.h"
#include "MyImageViewController.h"
#include "MySlideShowViewController.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/LayoutBindings.h"
#include "ui/ScrollView.h"

MySlideShowPageViewController::MySlideShowPageViewController(std::shared_ptr<ui::Image> image,
                                                             std::weak_ptr<MySlideShowViewController> slideshow)
    : _image(std::move(image)), _myPageViewController(std::move(slideshow)) {
    setTitle("");
}

std::shared_ptr<MySlideShowPageViewController>
MySlideShowPageViewController::initWithWithPageController(std::shared_ptr<ui::Image> image,
                                                          const std::shared_ptr<MySlideShowViewController>& slideshow) {
    return std::make_shared<MySlideShowPageViewController>(std::move(image), slideshow);
}

const ui::LayoutBindings* MySlideShowPageViewController::layoutBindings() const {
    static const ui::LayoutBindings table{
        ui::outlet("scrollView", &MySlideShowPageViewController::scrollView),
        ui::outlet("imageView", &MySlideShowPageViewController::imageView),
        ui::action("buttonClicked:", &MySlideShowPageViewController::buttonClicked),
    };
    return &table;
}

void MySlideShowPageViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (auto view = imageView.lock())
        view->setImage(_image);
}

void MySlideShowPageViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // Done on appearance and not on load, so returning to a page that is already loaded reports
    // its index again.
    if (auto slideshow = myPageViewController())
        slideshow->updatePageIndex(_index);
}

void MySlideShowPageViewController::viewWillLayoutSubviews() {
    auto scroll = scrollView.lock();
    auto image = imageView.lock();
    // Centring depends on the current sizes, so it is repeated at each layout pass; it needs both
    // outlets.
    if (scroll && image)
        MyImageViewController::centreImageVertically(*scroll, *image);
}

std::shared_ptr<ui::View> MySlideShowPageViewController::viewForZoomingInScrollView(ui::ScrollView&) {
    // This is the view the scroll view scales; with an empty outlet the result is null and nothing
    // zooms.
    return imageView.lock();
}

void MySlideShowPageViewController::buttonClicked(ui::Control*) {
    // The image is dereferenced for the encoding below, so a page without one ignores the click.
    if (!_image)
        return;
    auto holder = std::make_shared<MyImage>();
    holder->setFromData(ui::ImageJPEGRepresentation(*_image, 0.800000011920929));
    // The slideshow, not this page, is handed over as the screen to show the image from.
    holder->showImage(myPageViewController());
}

void MySlideShowPageViewController::backButtonPressed() {
    dismissViewControllerAnimatedCompletion(true, nullptr);
}
