/*
 * Shows a scrolling grid that holds cells just for the rows in sight. A reload drops the cells,
 * asks the delegate for the count and sets the content size; then the offset is set and
 * updateVisibleCells makes what is missing. Scrolling and layout lead to that same method, which
 * removes cells out of range and asks the delegate for new ones. Touches are turned into an index
 * by indexAtPoint, the reverse of frameForIndex. The delegate is held weakly, so it is checked
 * before each use.
 */
#include "reader/ThumbsView.h"

#include "ui/LongPressGestureRecognizer.h"
#include "ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace reader {

ThumbsView::ThumbsView(const ui::Rect& frame) : ui::ScrollView(frame) {
    setBackgroundColor(ui::Color::clearColor());
}

std::shared_ptr<ThumbsView> ThumbsView::initWithFrame(const ui::Rect& frame) {
    // The recognizers take the shared pointer to the view, which does not exist yet inside the
    // constructor, so they are added here.
    auto view = std::make_shared<ThumbsView>(frame);
    view->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(view, &ThumbsView::handleTap));
    view->addGestureRecognizer(
        std::make_shared<ui::LongPressGestureRecognizer>(view, &ThumbsView::handlePress));
    return view;
}

void ThumbsView::setThumbSize(ui::Size size) {
    if (size.width >= 1 && size.height >= 1)
        thumbSize_ = size;
}

long ThumbsView::columns() const {
    // A width of 375 with thumbs of 160 gives 2 columns. At least one is kept, since other methods
    // divide by this number.
    return std::max(1L, long(std::floor(bounds().width() / thumbSize_.width)));
}

ui::Rect ThumbsView::frameForIndex(long index) const {
    long c = columns();
    // The columns share the full width: 375 over 2 columns makes each cell 187.5 wide, while the
    // height stays that of the thumb size.
    double w = bounds().width() / double(c);
    return ui::Rect(double(index % c) * w, double(index / c) * thumbSize_.height, w, thumbSize_.height);
}

long ThumbsView::indexAtPoint(ui::Point p) const {
    if (p.x < 0 || p.y < 0 || p.x >= bounds().width())
        return -1;
    long c = columns();
    // With 2 columns of 187.5 and rows of 160, the point (280, 240) is row 1, column 1: 1 * 2 + 1
    // = 3. The check of x above keeps the column below the column count.
    long index = long(p.y / thumbSize_.height) * c + long(p.x / (bounds().width() / double(c)));
    return index < count_ ? index : -1;
}

void ThumbsView::reload() {
    for (auto& [i, cell] : cells_)
        cell->removeFromSuperview();
    cells_.clear();
    auto d = thumbsDelegate();
    count_ = d ? std::max(0L, d->numberOfThumbsInThumbsView(this)) : 0;
    // Rounded up, so a partly filled last row counts: 10 cells in 2 columns take 5 rows.
    long rows = (count_ + columns() - 1) / columns();
    setContentSize(ui::Size{bounds().width(), double(rows) * thumbSize_.height});
}

void ThumbsView::reloadThumbsCenterOnIndex(long index) {
    reload();
    double y = 0;
    if (index >= 0 && index < count_) {
        ui::Rect f = frameForIndex(index);
        y = f.midY() - bounds().height() / 2;
    }
    // The lowest offset is minus the top inset. The highest is never below it, so clamp gets a
    // valid range even when the content is shorter than the view.
    double top = -contentInset().top, bottom = std::max(top, contentSize().height - bounds().height());
    setContentOffset(ui::Point{0, std::clamp(y, top, bottom)});
    updateVisibleCells();
}

void ThumbsView::reloadThumbsContentOffset(ui::Point offset) {
    reload();
    double top = -contentInset().top, bottom = std::max(top, contentSize().height - bounds().height());
    // Takes the offset as insetContentOffset reports it, so the inset is subtracted again: 0 with
    // an inset of 88 becomes -88.
    setContentOffset(ui::Point{0, std::clamp(offset.y - contentInset().top, top, bottom)});
    updateVisibleCells();
}

ui::Point ThumbsView::insetContentOffset() const {
    ui::Point o = contentOffset();
    return ui::Point{o.x + contentInset().left, o.y + contentInset().top};
}

void ThumbsView::refreshThumbWithIndex(long index) {
    auto it = cells_.find(index);
    if (it != cells_.end())
        if (auto d = thumbsDelegate())
            d->thumbsViewRefreshThumbCellForIndex(this, it->second.get(), index);
}

void ThumbsView::updateVisibleCells() {
    auto d = thumbsDelegate();
    if (!d || count_ == 0)
        return;
    double top = contentOffset().y, bottom = top + bounds().height();
    long c = columns();
    long firstRow = std::max(0L, long(std::floor(top / thumbSize_.height)));
    // The point just above the bottom edge is used, so a row that merely touches the edge is left
    // out. From -88 to 579 with rows of 160 this gives rows 0 to 3.
    long lastRow = long(std::floor(std::max(0.0, bottom - 1) / thumbSize_.height));
    long first = firstRow * c, last = std::min(count_ - 1, (lastRow + 1) * c - 1);
    for (auto it = cells_.begin(); it != cells_.end();)
        if (it->first < first || it->first > last) {
            it->second->removeFromSuperview();
            it = cells_.erase(it);
        } else {
            ++it;
        }
    for (long i = first; i <= last; ++i) {
        if (cells_.count(i))
            continue;
        ui::Rect f = frameForIndex(i).insetBy(4, 4);
        auto cell = d->thumbsViewThumbCellWithFrame(this, f);
        if (!cell)
            continue;
        cell->setFrame(f);
        cells_[i] = cell;
        addSubview(cell);
        d->thumbsViewUpdateThumbCellForIndex(this, cell.get(), i);
    }
}

void ThumbsView::layoutSubviews() {
    updateVisibleCells();
}

void ThumbsView::didScroll() {
    updateVisibleCells();
}

void ThumbsView::handleTap(ui::GestureRecognizer* recognizer) {
    long index = indexAtPoint(recognizer->locationInView(this));
    if (index >= 0)
        if (auto d = thumbsDelegate())
            d->thumbsViewDidSelectThumbWithIndex(this, index);
}

void ThumbsView::handlePress(ui::GestureRecognizer* recognizer) {
    // A long press reports more than one state; acting on the first alone tells the delegate once
    // for each press.
    if (recognizer->state() != ui::GestureRecognizerState::Began)
        return;
    long index = indexAtPoint(recognizer->locationInView(this));
    if (index >= 0)
        if (auto d = thumbsDelegate())
            d->thumbsViewDidPressThumbWithIndex(this, index);
}

} // namespace reader
