#pragma once
// A view whose content, larger than itself, moves under its bounds: the content offset is
// the bounds' origin. Dragging scrolls it (page by page when paging is on). Zooming scales
// the delegate's viewForZoomingInScrollView (its frame grows from the content's top-left
// corner and becomes the content size) within the minimum and maximum zoom scales.

#include "ui/ScrollViewDelegate.h"
#include "ui/View.h"

namespace ui {

class ScrollView : public View {
public:
    ScrollView();
    explicit ScrollView(const Rect& frame);

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Point contentOffset() const { return bounds().origin; }
    // Moves the content at once and tells the delegate (scrollViewDidScroll) before returning.
    void setContentOffset(Point offset);
    void setContentOffsetAnimated(Point offset, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets i) { contentInset_ = i; }
    EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(EdgeInsets i) { indicatorInsets_ = i; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool p) { pagingEnabled_ = p; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool s) { scrollEnabled_ = s; }
    bool bounces() const { return bounces_; }
    void setBounces(bool b) { bounces_ = b; }
    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> d) { delegate_ = std::move(d); }

    double zoomScale() const { return zoomScale_; }
    // Clamped to the limits; nothing without a view for zooming.
    void setZoomScale(double scale);
    void setZoomScaleAnimated(double scale, bool) { setZoomScale(scale); }
    double minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(double scale) { minimumZoomScale_ = scale; }
    double maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(double scale) { maximumZoomScale_ = scale; }
    // Pinching by a person: the zoom scale times the factor, keeping the content under
    // the centre (a point of the visible area, from its top-left corner) in place.
    void pinchBy(double factor, Point centre);

    // Whether the content (with its insets) is wider or higher than the view.
    virtual bool canScrollHorizontally() const;
    virtual bool canScrollVertically() const;

    // The largest offset the content allows (never below minus the insets).
    Point maximumContentOffset() const;
    // Dragging by a person (driven by the window's touch dispatch).
    virtual void dragBegan();
    virtual void dragMovedBy(double dx, double dy);
    virtual void dragEnded();

protected:
    virtual void didScroll() {}

private:
    Size contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets indicatorInsets_;
    bool pagingEnabled_ = false;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    double zoomScale_ = 1;
    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;
    std::weak_ptr<ScrollViewDelegate> delegate_;
};

} // namespace ui
