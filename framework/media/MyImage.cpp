#include "MyImage.h"

#include "MyImageViewController.h"
#include "MyMediaTexts.h"
#include "foundation/Log.h"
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
    // A picture that does not decode (damaged, or beyond the decoder's pixel limit) opens
    // no empty viewer: the media's alert says it cannot be shown.
    auto image = getImage();
    if (!image) {
        ns::Log("Image of %@ bytes cannot be shown (damaged, or beyond %@ pixels).", _data->length(),
                ui::Image::MaximumPixelCount);
        MyMediaTexts::alertCannotBeShown();
        return;
    }
    auto viewer = MyImageViewController::initWithImage(image);
    navigation->presentViewControllerAnimatedCompletion(
        ui::NavigationController::initWithRootViewController(viewer), true, nullptr);
}
