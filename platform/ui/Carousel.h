#pragma once
// A carousel of item views (the carousel component): its data source gives the number of
// items and a view per item, its delegate may change option values and hears of
// selections and of changes of the current item. Items lie side by side, the current one
// centred, one item width times the spacing option apart; a sideways drag moves to the
// next or previous item, a tap selects the item under it.

#include "ui/View.h"

#include <memory>
#include <vector>

namespace ui {

class Carousel;

// The layout types; which arrangement each draws is the component's matter (all lie flat here).
enum class CarouselType {
    Linear = 0,
    Rotary,
    InvertedRotary,
    Cylinder,
    InvertedCylinder,
    Wheel,
    InvertedWheel,
    CoverFlow,
    CoverFlow2,
    TimeMachine,
    InvertedTimeMachine,
    Custom,
};

// Options a delegate may answer; defaults in Carousel::defaultValueForOption.
enum class CarouselOption {
    Wrap = 0,
    ShowBackfaces,
    OffsetMultiplier,
    VisibleItems,
    Count,
    Arc,
    Angle,
    Radius,
    Tilt,
    Spacing,
    FadeMin,
    FadeMax,
    FadeRange,
    FadeMinAlpha,
};

class CarouselDataSource {
public:
    virtual ~CarouselDataSource() = default;
    virtual long numberOfItemsInCarousel(Carousel& carousel) = 0;
    // A view for the item; `view` is one offered for reuse (or none).
    virtual std::shared_ptr<View> carouselViewForItemAtIndexReusingView(Carousel& carousel, long index,
                                                                         const std::shared_ptr<View>& view) = 0;
};

class CarouselDelegate {
public:
    virtual ~CarouselDelegate() = default;
    virtual double carouselValueForOptionWithDefault(Carousel&, CarouselOption, double value) { return value; }
    virtual void carouselDidSelectItemAtIndex(Carousel&, long) {}
    virtual void carouselCurrentItemIndexDidChange(Carousel&) {}
};

class Carousel : public View {
public:
    Carousel();
    explicit Carousel(const Rect& frame);

    CarouselType type() const { return type_; }
    void setType(CarouselType type) { type_ = type; setNeedsLayout(); }
    std::shared_ptr<CarouselDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CarouselDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<CarouselDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CarouselDelegate> d) { delegate_ = std::move(d); }

    // Asks the data source again for the count and every item view.
    void reloadData();
    long numberOfItems() const { return long(items_.size()); }
    long currentItemIndex() const { return current_; }
    void setCurrentItemIndex(long index);
    void scrollToItemAtIndexAnimated(long index, bool) { setCurrentItemIndex(index); }
    std::shared_ptr<View> itemViewAtIndex(long index) const;
    // The option's value: the delegate's answer to the default.
    double valueForOption(CarouselOption option) const;
    static double defaultValueForOption(CarouselOption option);

    void layoutSubviews() override;
    void touchesBeganWithEvent(const TouchSet& touches, Event* event) override;
    void touchesMovedWithEvent(const TouchSet&, Event*) override {}
    void touchesEndedWithEvent(const TouchSet& touches, Event* event) override;
    void touchesCancelledWithEvent(const TouchSet&, Event*) override {}

private:
    CarouselType type_ = CarouselType::Linear;
    std::weak_ptr<CarouselDataSource> dataSource_;
    std::weak_ptr<CarouselDelegate> delegate_;
    std::vector<std::shared_ptr<View>> items_;
    long current_ = 0;
    Point touchStart_;
};

} // namespace ui
