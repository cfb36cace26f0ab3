/*
 * Models scrolling as plain state: setters store values, and only panBy moves the offset, limiting
 * each axis separately to the range given by the content, the bounds and the insets.
 */
#include "webshell/ScrollView.h"

#include <algorithm>

namespace webshell {

namespace {

// The content moves opposite to the finger; the offset stays between the
// leading inset and the far end of the content plus the trailing inset.
double scrolled(double offset, double translation, double leading, double content, double trailing,
                double bounds) {
    double lowest = -leading;
    // Content shorter than the bounds would put the far end below the near one, which std::clamp
    // does not allow. With a leading inset of 20, content 100 and bounds 480, -380 is raised to
    // -20 and the content stays put.
    double highest = std::max(lowest, content + trailing - bounds);
    return std::clamp(offset - translation, lowest, highest);
}

} // namespace

ScrollView::ScrollView(Size boundsSize) : _boundsSize(boundsSize) {}

bool ScrollView::isScrollEnabled() const {
    return _scrollEnabled;
}

void ScrollView::setScrollEnabled(bool scrollEnabled) {
    _scrollEnabled = scrollEnabled;
}

ScrollViewContentInsetAdjustmentBehavior ScrollView::contentInsetAdjustmentBehavior() const {
    return _contentInsetAdjustmentBehavior;
}

void ScrollView::setContentInsetAdjustmentBehavior(ScrollViewContentInsetAdjustmentBehavior behavior) {
    _contentInsetAdjustmentBehavior = behavior;
}

Size ScrollView::boundsSize() const {
    return _boundsSize;
}

Size ScrollView::contentSize() const {
    return _contentSize;
}

// Leaves the offset alone; the next panBy brings it into the new range.
void ScrollView::setContentSize(Size contentSize) {
    _contentSize = contentSize;
}

Point ScrollView::contentOffset() const {
    return _contentOffset;
}

EdgeInsets ScrollView::safeAreaInsets() const {
    return _safeAreaInsets;
}

void ScrollView::setSafeAreaInsets(EdgeInsets insets) {
    _safeAreaInsets = insets;
}

// Every behaviour other than Never gives the full safe area, so a top inset of 20 lets the offset
// go down to -20.
EdgeInsets ScrollView::adjustedContentInset() const {
    if (_contentInsetAdjustmentBehavior == ScrollViewContentInsetAdjustmentBehavior::Never) {
        return {};
    }
    return _safeAreaInsets;
}

void ScrollView::panBy(Point translation) {
    if (!_scrollEnabled) {
        return;
    }
    EdgeInsets inset = adjustedContentInset();
    _contentOffset.x = scrolled(_contentOffset.x, translation.x, inset.left, _contentSize.width, inset.right,
                                _boundsSize.width);
    _contentOffset.y = scrolled(_contentOffset.y, translation.y, inset.top, _contentSize.height, inset.bottom,
                                _boundsSize.height);
}

} // namespace webshell
