/*
 * Shows a list of images in a carousel and opens the current one through MyImage when an item is
 * selected. The images are fixed at construction, and the data source methods answer the carousel
 * from that vector. viewDidLoad sets the carousel's type before it reloads, so the items are laid
 * out in that type. The carousel is visible only between viewWillAppear and viewWillDisappear once
 * the screen has first appeared.
 */
#include "MySlideShowCarouselViewController.h"

#include "MyAppColors.h"
#include "MyImage.h"
#include "foundation/Log.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"

MySlideShowCarouselViewController::MySlideShowCarouselViewController(std::string title, Images images)
    : _title(std::move(title)), _objectsToShow(std::move(images)) {}

std::shared_ptr<MySlideShowCarouselViewController>
MySlideShowCarouselViewController::initWithTitleWithImages(const std::string& title, const Images& images) {
    return std::make_shared<MySlideShowCarouselViewController>(title, images);
}

const ui::LayoutBindings* MySlideShowCarouselViewController::layoutBindings() const {
    static const ui::LayoutBindings table{ui::outlet("myCarousel", &MySlideShowCarouselViewController::myCarousel)};
    return &table;
}

void MySlideShowCarouselViewController::viewDidLoad() {
    if (auto carousel = myCarousel.lock())
        carousel->setType(ui::CarouselType(8));
    ui::ViewController::viewDidLoad();
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(navigationItem(), _title);
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());
    if (auto carousel = myCarousel.lock())
        carousel->reloadData();
}

void MySlideShowCarouselViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (auto carousel = myCarousel.lock())
        carousel->setHidden(false);
    // Repeated at each appearance, so the bar is back even if a screen shown in between has hidden
    // it.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHiddenAnimated(false, false);
}

void MySlideShowCarouselViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    if (auto carousel = myCarousel.lock())
        carousel->setHidden(true);
}

long MySlideShowCarouselViewController::numberOfItemsInCarousel(ui::Carousel&) {
    return long(_objectsToShow.size());
}

std::shared_ptr<ui::View> MySlideShowCarouselViewController::carouselViewForItemAtIndexReusingView(
    ui::Carousel& carousel, long index, const std::shared_ptr<ui::View>&) {
    // Sizes follow the carousel's current frame: 400 by 500 gives an item of 300 by 400. The view
    // offered for reuse is ignored, so each request builds a new container.
    double W = carousel.frame().width(), H = carousel.frame().height();
    double width = W * 0.75, height = H * 0.800000011920929;
    auto container = std::make_shared<ui::View>(ui::Rect(0, 0, width, height));
    // at() throws for an index outside the vector, and a negative one becomes a huge size_t and
    // throws too. The int casts drop the fraction: a container 300.75 wide gets an image view 300
    // wide.
    container->addSubview(getRescaledImageCenteredWithWidthWithHeight(_objectsToShow.at(size_t(index)), int(width),
                                                                      int(height)));
    container->setContentMode(ui::ViewContentMode::ScaleAspectFit);
    return container;
}

std::shared_ptr<ui::ImageView>
MySlideShowCarouselViewController::getRescaledImageCenteredWithWidthWithHeight(const std::shared_ptr<ui::Image>& image,
                                                                               int width, int height) {
    auto view = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, height));
    view->setContentMode(ui::ViewContentMode::Center);
    view->setContentMode(ui::ViewContentMode::ScaleAspectFit);
    view->setImage(image);
    return view;
}

double MySlideShowCarouselViewController::carouselValueForOptionWithDefault(ui::Carousel&, ui::CarouselOption option,
                                                                            double value) {
    // Only the spacing is replaced; other options keep the value the carousel passed in.
    if (option == ui::CarouselOption::Spacing) {
        ns::Log("Spacing %f default value", value);
        return 0.4000000059604645;
    }
    return value;
}

void MySlideShowCarouselViewController::carouselDidSelectItemAtIndex(ui::Carousel& carousel, long) {
    // The carousel's own current index decides what opens, not the index passed in. The range is
    // checked before the null test, because indexing outside the vector is undefined.
    long current = carousel.currentItemIndex();
    if (current < 0 || size_t(current) >= _objectsToShow.size() || !_objectsToShow[size_t(current)])
        return;
    auto holder = std::make_shared<MyImage>();
    // MyImage is filled from encoded data, so the image is first turned into a JPEG at a quality
    // of about 0.8.
    holder->setFromData(ui::ImageJPEGRepresentation(*_objectsToShow[size_t(current)], 0.800000011920929));
    holder->showImage(sharedAs<MySlideShowCarouselViewController>());
}
