#include "MyImage.h"

#include "MyImageViewController.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"

std::shared_ptr<ui::Image> MyImage::getImage() const {
    return _data ? ui::Image::imageWithData(*_data) : nullptr;
}

void MyImage::showImage(const std::shared_ptr<ui::ViewController>& viewController) {
    if (!_data || !viewController)
        return;
    auto navigation = viewController->navigationController();
    if (!navigation)
        return;
    auto viewer = MyImageViewController::initWithImage(getImage());
    navigation->presentViewControllerAnimatedCompletion(ui::NavigationController::initWithRootViewController(viewer),
                                                        true, nullptr);
}
