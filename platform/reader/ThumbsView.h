#pragma once
// The thumbnail grid: square cells in rows, asked of its delegate as they come into sight;
// a tap selects a cell, a long press presses it.

#include "reader/ThumbView.h"
#include "ui/ScrollView.h"

#include <map>
#include <memory>

namespace ui {
class GestureRecognizer;
}

namespace reader {

class ThumbsView;

class ThumbsViewDelegate {
public:
    virtual ~ThumbsViewDelegate() = default;
    virtual long numberOfThumbsInThumbsView(ThumbsView* thumbsView) = 0;
    virtual std::shared_ptr<ThumbView> thumbsViewThumbCellWithFrame(ThumbsView* thumbsView,
                                                                    const ui::Rect& frame) = 0;
    virtual void thumbsViewUpdateThumbCellForIndex(ThumbsView* thumbsView, ThumbView* cell, long index) = 0;
    virtual void thumbsViewRefreshThumbCellForIndex(ThumbsView*, ThumbView*, long) {}
    virtual void thumbsViewDidSelectThumbWithIndex(ThumbsView*, long) {}
    virtual void thumbsViewDidPressThumbWithIndex(ThumbsView*, long) {}
};

class ThumbsView : public ui::ScrollView {
public:
    explicit ThumbsView(const ui::Rect& frame);
    static std::shared_ptr<ThumbsView> initWithFrame(const ui::Rect& frame);

    std::shared_ptr<ThumbsViewDelegate> thumbsDelegate() const { return delegate_.lock(); }
    void setThumbsDelegate(std::weak_ptr<ThumbsViewDelegate> d) { delegate_ = std::move(d); }
    ui::Size thumbSize() const { return thumbSize_; }
    void setThumbSize(ui::Size size);

    // Asks the delegate again, showing the row of the index in the middle (as far as it goes).
    void reloadThumbsCenterOnIndex(long index);
    // Asks the delegate again, at that scroll position (less the inset).
    void reloadThumbsContentOffset(ui::Point offset);
    // The scroll position less the content inset.
    ui::Point insetContentOffset() const;
    void refreshThumbWithIndex(long index);

    // The cell index at a point of the content, -1 for none; the frame of a cell.
    long indexAtPoint(ui::Point p) const;
    ui::Rect frameForIndex(long index) const;
    // The cells now made, by index.
    const std::map<long, std::shared_ptr<ThumbView>>& visibleCells() const { return cells_; }

    void layoutSubviews() override;
    void handleTap(ui::GestureRecognizer* recognizer);
    void handlePress(ui::GestureRecognizer* recognizer);

protected:
    void didScroll() override;

private:
    long columns() const;
    void reload();
    void updateVisibleCells();

    std::weak_ptr<ThumbsViewDelegate> delegate_;
    ui::Size thumbSize_{160, 160};
    long count_ = 0;
    std::map<long, std::shared_ptr<ThumbView>> cells_;
};

} // namespace reader
