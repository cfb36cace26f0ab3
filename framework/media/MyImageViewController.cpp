/*
 * Shows one image in a zooming scroll view. The image is handed over before the view loads,
 * viewDidLoad() passes it to the image view, and each layout pass recomputes the insets that
 * centre it. The outlets are weak pointers, so every use locks them first and does nothing when
 * the view is gone.
 */
#include "MyImageViewController.h"

#include "MyApplication.h"
#include "MyLocalizedText.h"
#include "ui/BarButtonItem.h"
#include "ui/ImageView.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"

MyImageViewController::MyImageViewController(std::string nibName) : ui::ViewController(std::move(nibName)) {
    setTitle("");
}

std::shared_ptr<MyImageViewController>
MyImageViewController::initWithImage(std::shared_ptr<ui::Image> image) {
    auto viewer = std::make_shared<MyImageViewController>();
    viewer->_image = std::move(image);
    return viewer;
}

std::shared_ptr<MyImageViewController>
MyImageViewController::initWithNibNameBundle(const std::string& nibName) {
    return std::make_shared<MyImageViewController>(nibName);
}

const ui::LayoutBindings* MyImageViewController::layoutBindings() const {
    static const ui::LayoutBindings table{
        ui::outlet("scrollView", &MyImageViewController::scrollView),
        ui::outlet("imageView", &MyImageViewController::imageView),
    };
    return &table;
}

void MyImageViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    auto back = std::make_shared<ui::BarButtonItem>(
        MyLocalizedText::localizedOrEmpty("strlocBack"), ui::BarButtonItemStyle::Plain,
        sharedAs<MyImageViewController>(), &MyImageViewController::backButtonPressed);
    navigationItem()->setLeftBarButtonItem(back);
    // Solvenna draws the back button black; Miradune keeps the window's tint.
    if (auto tint = MyApplication::imageViewerBackButtonTintColor())
        back->setTintColor(*tint);
    // The setting belongs to the whole navigation controller, so it would affect other screens if
    // the viewer were pushed onto a shared one.
    if (auto navigation = navigationController())
        navigation->setHidesBarsOnTap(true);
    // The image view receives the image only here; a setImage() on the viewer after loading
    // changes the stored pointer and not the picture on screen.
    if (auto view = imageView.lock())
        view->setImage(_image);
}

void MyImageViewController::viewWillLayoutSubviews() {
    // Runs on each layout pass because a rotation changes the heights that the insets are computed
    // from.
    auto scroll = scrollView.lock();
    auto image = imageView.lock();
    if (scroll && image)
        centreImageVertically(*scroll, *image);
}

void MyImageViewController::centreImageVertically(ui::ScrollView& scroll, const ui::View& image) {
    double H = scroll.bounds().height();
    double h = image.bounds().height();
    // With H = 600 and h = 400 the insets are 100 and 101, so image and insets together take 601,
    // one more than the scroll view's height. With h = 800 they are negative, -100 and -99.
    scroll.setContentInset(ui::EdgeInsets{H / 2 - h / 2, 0, H / 2 - h / 2 + 1, 0});
}

void MyImageViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
}

std::shared_ptr<ui::View> MyImageViewController::viewForZoomingInScrollView(ui::ScrollView&) {
    return imageView.lock();
}

void MyImageViewController::backButtonPressed() {
    dismissViewControllerAnimatedCompletion(true, nullptr);
}
