/*
 * Lays item views side by side around a current index and turns touches into moves or selections.
 * reloadData fills items_ from the data source, layoutSubviews places them relative to current_,
 * and the end of a touch leads either to setCurrentItemIndex or to the delegate's selection
 * callback. While items exist, current_ stays a valid index; with none it is 0.
 */
#include "ui/Carousel.h"

#include "ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double kDragToMove = 30;
}

Carousel::Carousel() { setClipsToBounds(true); }
Carousel::Carousel(const Rect& frame) : Carousel() { setFrame(frame); }

void Carousel::reloadData() {
    for (auto& item : items_)
        item->removeFromSuperview();
    items_.clear();
    auto source = dataSource();
    long count = source ? std::max(0L, source->numberOfItemsInCarousel(*this)) : 0;
    for (long i = 0; i < count; ++i) {
        auto item = source->carouselViewForItemAtIndexReusingView(*this, i, nullptr);
        // An empty view stands in for a missing one, so that positions in items_ keep matching the
        // data source's indexes.
        if (!item)
            item = std::make_shared<View>();
        addSubview(item);
        items_.push_back(item);
    }
    // Keeps the old position where it still exists: index 5 with 3 items left becomes 2. The
    // delegate is not told of this change.
    current_ = count ? std::clamp(current_, 0L, count - 1) : 0;
    setNeedsLayout();
    layoutIfNeeded();
}

void Carousel::setCurrentItemIndex(long index) {
    if (items_.empty())
        return;
    // At either end, a move further out clamps back to the present index and stops below, with no
    // delegate call.
    long clamped = std::clamp(index, 0L, long(items_.size()) - 1);
    if (clamped == current_)
        return;
    current_ = clamped;
    setNeedsLayout();
    layoutIfNeeded();
    if (auto d = delegate())
        d->carouselCurrentItemIndexDidChange(*this);
}

std::shared_ptr<View> Carousel::itemViewAtIndex(long index) const {
    return index >= 0 && size_t(index) < items_.size() ? items_[size_t(index)] : nullptr;
}

double Carousel::defaultValueForOption(CarouselOption option) {
    switch (option) {
    case CarouselOption::Wrap:
    case CarouselOption::ShowBackfaces:
        return 0;
    case CarouselOption::OffsetMultiplier:
        return 1;
    case CarouselOption::VisibleItems:
    case CarouselOption::Count:
        return 0;
    case CarouselOption::Arc:
        return 2 * M_PI;
    case CarouselOption::Angle:
        return 0;
    case CarouselOption::Radius:
        return 0;
    case CarouselOption::Tilt:
        return 0.9;
    case CarouselOption::Spacing:
        return 0.25;
    case CarouselOption::FadeMin:
        return -INFINITY;
    case CarouselOption::FadeMax:
        return INFINITY;
    case CarouselOption::FadeRange:
        return 1;
    case CarouselOption::FadeMinAlpha:
        return 0;
    }
    return 0;
}

double Carousel::valueForOption(CarouselOption option) const {
    double value = defaultValueForOption(option);
    if (auto d = delegate())
        value = d->carouselValueForOptionWithDefault(const_cast<Carousel&>(*this), option, value);
    return value;
}

void Carousel::layoutSubviews() {
    if (items_.empty())
        return;
    double spacing = valueForOption(CarouselOption::Spacing);
    Rect b = bounds();
    for (size_t i = 0; i < items_.size(); ++i) {
        auto& item = items_[i];
        Size size = item->frame().size;
        double step = size.width * (1 + spacing);
        // With midX 160, width 200 and spacing 0.25 the step is 250; if item 1 is current, items
        // 0, 1 and 2 start at -190, 60 and 310.
        double x = b.midX() - size.width / 2 + (double(i) - double(current_)) * step;
        item->setFrame(Rect(x, b.midY() - size.height / 2, size.width, size.height));
    }
}

void Carousel::touchesBeganWithEvent(const TouchSet& touches, Event*) {
    if (auto touch = anyObject(touches))
        touchStart_ = touch->locationInView(this);
}

void Carousel::touchesEndedWithEvent(const TouchSet& touches, Event*) {
    auto touch = anyObject(touches);
    if (!touch)
        return;
    Point end = touch->locationInView(this);
    double dx = end.x - touchStart_.x;
    // A leftward drag goes forward: from x 200 to 170, dx is -30 and the index rises by one.
    if (dx <= -kDragToMove) {
        setCurrentItemIndex(current_ + 1);
        return;
    }
    if (dx >= kDragToMove) {
        setCurrentItemIndex(current_ - 1);
        return;
    }
    // A shorter movement is a tap; the first visible item in index order whose frame holds the end
    // point wins.
    for (size_t i = 0; i < items_.size(); ++i)
        if (!items_[i]->isHidden() && items_[i]->frame().containsPoint(end)) {
            if (auto d = delegate())
                d->carouselDidSelectItemAtIndex(*this, long(i));
            return;
        }
}

} // namespace ui
