#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace ui {

ScrollView::ScrollView() { setClipsToBounds(true); }

ScrollView::ScrollView(const Rect& frame) : ScrollView() { setFrame(frame); }

void ScrollView::setContentOffset(Point offset) {
    Rect b = bounds();
    if (b.origin == offset)
        return;
    setBounds(Rect(offset, b.size));
    didScroll();
    setNeedsLayout();
    if (auto d = delegate())
        d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffsetAnimated(Point offset, bool animated) {
    setContentOffset(offset);
    if (animated)
        if (auto d = delegate())
            d->scrollViewDidEndScrollingAnimation(*this);
}

Point ScrollView::maximumContentOffset() const {
    Rect b = bounds();
    return Point{std::max(-contentInset_.left, contentSize_.width + contentInset_.right - b.width()),
                 std::max(-contentInset_.top, contentSize_.height + contentInset_.bottom - b.height())};
}

void ScrollView::dragBegan() {
    if (auto d = delegate())
        d->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragMovedBy(double dx, double dy) {
    if (!scrollEnabled_)
        return;
    Point max = maximumContentOffset();
    Point o = contentOffset();
    // A finger moving right or down brings the content's left or top into view.
    bool horizontal = contentSize_.width > bounds().width();
    bool vertical = contentSize_.height > bounds().height() || !horizontal;
    if (horizontal)
        o.x = std::clamp(o.x - dx, -contentInset_.left, max.x);
    if (vertical)
        o.y = std::clamp(o.y - dy, -contentInset_.top, max.y);
    setContentOffset(o);
}

void ScrollView::dragEnded() {
    auto d = delegate();
    if (d)
        d->scrollViewDidEndDraggingWillDecelerate(*this, pagingEnabled_);
    if (pagingEnabled_) {
        Rect b = bounds();
        Point o = contentOffset();
        Point max = maximumContentOffset();
        if (b.width() > 0)
            o.x = std::clamp(std::round(o.x / b.width()) * b.width(), 0.0, std::max(0.0, max.x));
        if (b.height() > 0 && contentSize_.height > b.height())
            o.y = std::clamp(std::round(o.y / b.height()) * b.height(), 0.0, std::max(0.0, max.y));
        setContentOffset(o);
        if (d)
            d->scrollViewDidEndDecelerating(*this);
    }
}

} // namespace ui
