/*
 * Declares a screen that is both data source and delegate of its carousel, so the carousel calls
 * back into it for the item count, the item views, layout options and selections. The title and
 * the images come in through the constructor and have no setters. The carousel is a weak outlet
 * named in the layout bindings, so code that uses it must lock it and cope with an empty result.
 */
#pragma once

#include "ui/Carousel.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Image;
class ImageView;
} // namespace ui

// An image carousel: the selected (centred) image opens full-screen.
class MySlideShowCarouselViewController : public ui::ViewController,
                                          public ui::CarouselDataSource,
                                          public ui::CarouselDelegate {
public:
    using Images = std::vector<std::shared_ptr<ui::Image>>;
    MySlideShowCarouselViewController(std::string title, Images images);
    static std::shared_ptr<MySlideShowCarouselViewController> initWithTitleWithImages(const std::string& title,
                                                                                      const Images& images);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long numberOfItemsInCarousel(ui::Carousel& carousel) override;
    std::shared_ptr<ui::View> carouselViewForItemAtIndexReusingView(ui::Carousel& carousel, long index,
                                                                     const std::shared_ptr<ui::View>& view) override;
    double carouselValueForOptionWithDefault(ui::Carousel& carousel, ui::CarouselOption option, double value) override;
    void carouselDidSelectItemAtIndex(ui::Carousel& carousel, long index) override;
    // No reaction is needed: the selection handler asks the carousel for its current index when it
    // runs.
    void carouselCurrentItemIndexDidChange(ui::Carousel&) override {}
    std::shared_ptr<ui::ImageView> getRescaledImageCenteredWithWidthWithHeight(const std::shared_ptr<ui::Image>& image,
                                                                               int width, int height);

    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::Carousel> myCarousel;

private:
    std::string _title;
    // A null entry still counts as an item, but selecting it opens nothing.
    Images _objectsToShow;
};
