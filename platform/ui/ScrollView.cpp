/*
 * Scrolling here means moving the origin of the view's bounds. Drags, page snapping and zooming
 * all work out an offset, clamp it against maximumContentOffset and hand it to setContentOffset,
 * which stores it, requests layout and tells the delegate. setContentOffset does not clamp, so a
 * caller passing its own offset must keep it in range. The delegate is held weakly and locked for
 * each operation.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace ui {

ScrollView::ScrollView() {
    setClipsToBounds(true);
}

ScrollView::ScrollView(const Rect& frame) : ScrollView() {
    setFrame(frame);
}

void ScrollView::setContentOffset(Point offset) {
    Rect b = bounds();
    // An unchanged offset ends here, so a drag against the edge of the content sends no
    // scrollViewDidScroll.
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

// The outer max covers content smaller than the view: 300 points in a 320-point view without
// insets gives 0, not -20. It also keeps the upper bound of the clamps below from falling under
// the lower one.
Point ScrollView::maximumContentOffset() const {
    Rect b = bounds();
    return Point{std::max(-contentInset_.left, contentSize_.width + contentInset_.right - b.width()),
                 std::max(-contentInset_.top, contentSize_.height + contentInset_.bottom - b.height())};
}

void ScrollView::setZoomScale(double scale) {
    auto d = delegate();
    auto view = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!view || zoomScale_ <= 0)
        return;
    // The inner max keeps the range valid for std::clamp when the maximum scale is set below the
    // minimum; the minimum then wins.
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    if (scale == zoomScale_)
        return;
    // Dividing by the current scale recovers the unzoomed size: a frame 200 wide at scale 2 has a
    // base of 100, so scale 3 makes it 300.
    Size base{view->frame().width() / zoomScale_, view->frame().height() / zoomScale_};
    Size zoomed{base.width * scale, base.height * scale};
    view->setFrame(Rect(Point{0, 0}, zoomed));
    contentSize_ = zoomed;
    zoomScale_ = scale;
    // The new content size must be stored before this, as the limit is computed from it. Zooming
    // out can leave the old offset past the new end.
    Point max = maximumContentOffset();
    Point o = contentOffset();
    setContentOffset(
        Point{std::clamp(o.x, -contentInset_.left, max.x), std::clamp(o.y, -contentInset_.top, max.y)});
    d->scrollViewDidZoom(*this);
}

void ScrollView::pinchBy(double factor, Point centre) {
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0))
        return;
    Point o = contentOffset();
    double before = zoomScale_;
    // The content point under the centre, in unzoomed units. With offset 100, centre 50 and scale
    // 1 it is 150; doubling the scale then asks for offset 150 * 2 - 50 = 250.
    Point content{(o.x + centre.x) / before, (o.y + centre.y) / before};
    setZoomScale(before * factor);
    if (zoomScale_ == before)
        return;
    // Uses the scale actually reached, which the zoom limits may have kept short of before *
    // factor.
    Point max = maximumContentOffset();
    setContentOffset(Point{std::clamp(content.x * zoomScale_ - centre.x, -contentInset_.left, max.x),
                           std::clamp(content.y * zoomScale_ - centre.y, -contentInset_.top, max.y)});
}

// More than half a point of travel is required, so tiny rounding differences in size do not count
// as scrollable.
bool ScrollView::canScrollHorizontally() const {
    return maximumContentOffset().x > -contentInset_.left + 0.5;
}

bool ScrollView::canScrollVertically() const {
    return maximumContentOffset().y > -contentInset_.top + 0.5;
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
    // Vertical movement is also taken when the content is not wider than the view, so content that
    // fits can still move through its insets.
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
    // Snaps to the nearest page at once: offset 500 in a 320-point-wide view rounds to page 2,
    // offset 640, or less if the content ends sooner. The delegate was told above to expect
    // deceleration, and its end is reported after the snap.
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
