/*
 * Shows one PDF page that can be zoomed and tapped for links. The constructor reads the page's
 * size and links, lays out the views and queues the render; the image comes back through the main
 * queue and replaces the thumbnail. Frames and tap positions both derive from fittedPageRect, the
 * page's place at zoom 1, which pageFrame scales by the current zoom. Work that outlives the view
 * is stopped by cancelling its operation and by the alive_ token.
 */
#include "reader/ContentView.h"

#include "foundation/DispatchQueue.h"
#include "pdf/Document.h"
#include "reader/PDFOpener.h"
#include "reader/ThumbCache.h"
#include "reader/ThumbQueue.h"
#include "reader/ThumbRequest.h"
#include "ui/GestureRecognizer.h"

#include <algorithm>

namespace reader {

namespace {
// Each step doubles or halves the zoom.
constexpr double zoomStep = 2;
} // namespace

// The scroll view's zoom scales the container; the page follows it.
struct ContentView::ZoomDelegate : ui::ScrollViewDelegate {
    // A plain pointer, since the view itself holds this delegate in zoomDelegate_; a shared one
    // would form a cycle.
    ContentView* owner;
    explicit ZoomDelegate(ContentView* o) : owner(o) {}
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView&) override {
        return owner->container_;
    }
    void scrollViewDidZoom(ui::ScrollView&) override { owner->layoutSubviews(); }
};

ContentView::ContentView(const ui::Rect& frame, const std::string& filePath, long page,
                         const std::string& password)
    : ui::ScrollView(frame), filePath_(filePath), password_(password), page_(page),
      container_(std::make_shared<ui::View>(ui::Rect(0, 0, frame.width(), frame.height()))),
      zoomDelegate_(std::make_shared<ZoomDelegate>(this)),
      thumbView_(std::make_shared<ThumbView>(ui::Rect(0, 0, frame.width(), frame.height()))),
      pageView_(std::make_shared<ui::ImageView>()), alive_(std::make_shared<bool>(true)) {
    setBackgroundColor(ui::Color::clearColor());
    setBounces(false);
    setMinimumZoomScale(1);
    setMaximumZoomScale(largestZoomScale);
    setDelegate(zoomDelegate_);
    container_->setUserInteractionEnabled(false);
    container_->setBackgroundColor(ui::Color::clearColor());
    pageView_->setUserInteractionEnabled(false);
    pageView_->setContentMode(ui::ViewContentMode::ScaleToFill);
    // The page's size and links come from the main thread's open document, which the reader's
    // other pages share; a tap then needs no opening.
    if (auto doc = sharedPDFDocument(filePath, password); doc && page >= 1 && page <= doc->pageCount()) {
        // page_ counts from 1 while the document counts from 0. When the page can't be read,
        // pageSize_ and links_ keep their defaults and the page is laid out over the full view.
        pageSize_ = doc->pageSize(int(page - 1));
        links_ = doc->pageLinks(int(page - 1));
    }
    container_->addSubview(thumbView_);
    container_->addSubview(pageView_);
    addSubview(container_);
    setContentSize(frame.size);
    // Stays hidden until showPageThumbFileURLPagePasswordGuid asks for a thumbnail.
    thumbView_->setHidden(true);
    layoutSubviews();
    render();
}

ContentView::~ContentView() {
    // A page that is no longer shown is not rendered.
    if (renderOperation_)
        ThumbQueue::sharedInstance().cancelOperation(renderOperation_);
}

ui::Rect ContentView::fittedPageRect() const {
    // In the unzoomed container, which is as large as the view.
    ui::Size b{container_->frame().width() / zoomScale(), container_->frame().height() / zoomScale()};
    if (pageSize_.width <= 0 || pageSize_.height <= 0 || b.width <= 0 || b.height <= 0)
        return ui::Rect(0, 0, b.width, b.height);
    // A 600 by 800 page in a 300 by 500 view has ratios 0.5 and 0.625; 0.5 wins, giving 300 by 400
    // with 50 points free above and below.
    double scale = std::min(b.width / pageSize_.width, b.height / pageSize_.height);
    double w = pageSize_.width * scale, h = pageSize_.height * scale;
    return ui::Rect((b.width - w) / 2, (b.height - h) / 2, w, h);
}

// Scales position as well as size: a fitted rectangle at (0, 50) of 300 by 400 becomes (0, 100) of
// 600 by 800 at zoom 2.
ui::Rect ContentView::pageFrame() const {
    ui::Rect f = fittedPageRect();
    double z = zoomScale();
    return ui::Rect(f.minX() * z, f.minY() * z, f.width() * z, f.height() * z);
}

void ContentView::setFrame(const ui::Rect& frame) {
    ui::ScrollView::setFrame(frame);
    // A new size starts unzoomed.
    if (zoomScale() != 1)
        setZoomScale(1);
    // Must follow the zoom reset: fittedPageRect divides the container's frame by the zoom, so an
    // unzoomed frame combined with a zoom of 2 would fit the page into half the view.
    if (container_) {
        container_->setFrame(ui::Rect(0, 0, frame.width(), frame.height()));
        setContentSize(frame.size);
    }
    setNeedsLayout();
}

void ContentView::layoutSubviews() {
    // Unzoomed, a drag pages the reader instead of moving the page.
    setScrollEnabled(zoomScale() > 1);
    ui::Rect f = pageFrame();
    pageView_->setFrame(f);
    thumbView_->setFrame(f);
}

// Called from the constructor only, so the image is made for the fitted size of that moment. Later
// resizing and zooming stretch it through the image view's ScaleToFill mode.
void ContentView::render() {
    ui::Rect f = fittedPageRect();
    // The job works on copies of the path, password, page and size. It uses self only on the main
    // queue, and only while this weak pointer can still be locked, because a result may already be
    // queued there when the view is destroyed.
    std::weak_ptr<bool> alive = alive_;
    auto self = this;
    std::string path = filePath_, password = password_;
    long page = page_;
    ui::Size size = f.size;
    // Keyed by the file: the reader that closes cancels its pages by it.
    renderOperation_ =
        ThumbQueue::sharedInstance().addWorkOperation(path, [=](const std::atomic<bool>& cancelled) {
            // A failed or cancelled render returns without touching the views, so a thumbnail
            // already on show stays.
            auto image = ThumbCache::renderThumb(path, password, page, size);
            if (!image || cancelled)
                return;
            ns::DispatchQueue::main().async([=] {
                if (alive.lock()) {
                    self->pageView_->setImage(image);
                    self->thumbView_->setHidden(true);
                }
            });
        });
}

void ContentView::showPageThumbFileURLPagePasswordGuid(const std::string& filePath, long page,
                                                       const std::string& password, const std::string& guid) {
    // The render may finish before the thumbnail is asked for, and the finished page makes it
    // pointless.
    if (pageView_->image())
        return;
    thumbView_->setHidden(false);
    ui::Size size = thumbView_->maximumContentSize();
    // Each side is capped at 256 separately: a maximum of 320 by 200 asks for 256 by 200.
    auto request = ThumbRequest::newForViewFileURLPasswordGuidPageSize(
        thumbView_, filePath, password, guid, page,
        ui::Size{std::min(size.width, 256.0), std::min(size.height, 256.0)});
    // An image returned at once is shown here; otherwise the request already names thumbView_ as
    // its view.
    if (auto image = ThumbCache::sharedInstance().thumbRequestPriority(request, true))
        thumbView_->showImage(image);
}

std::shared_ptr<ui::Image> ContentView::pageImage() const {
    return pageView_->image();
}

bool ContentView::isShowingThumb() const {
    return !thumbView_->isHidden() && thumbView_->image();
}

LinkTarget ContentView::processSingleTap(ui::GestureRecognizer* recognizer) {
    if (!recognizer)
        return {};
    return linkTargetAtPoint(recognizer->locationInView(this));
}

LinkTarget ContentView::linkTargetAtPoint(ui::Point p) {
    // Undoes the layout: with the frame at (0, 100), 600 by 800, and a page of 600 by 800 points,
    // a tap at (300, 500) lands on (300, 400) of the page. The guard below prevents division by
    // zero.
    ui::Rect f = pageFrame();
    if (f.width() <= 0 || f.height() <= 0 || pageSize_.width <= 0)
        return {};
    // The point in page points (the view's point is in content coordinates already).
    ui::Point q{(p.x - f.minX()) / f.width() * pageSize_.width,
                (p.y - f.minY()) / f.height() * pageSize_.height};
    // The first link under the point that leads somewhere wins; one without a usable target is
    // passed over, so a link overlapping it can still answer.
    for (auto& link : links_) {
        if (!link.area.containsPoint(q))
            continue;
        LinkTarget t;
        if (link.kind == pdf::Link::Kind::URI && !link.uri.empty()) {
            t.kind = LinkTarget::Kind::URL;
            t.url = link.uri;
        } else if (link.page >= 0) {
            // Also reached by a URI link whose address is empty. Link pages count from 0, targets
            // from 1.
            t.kind = LinkTarget::Kind::Page;
            t.page = link.page + 1;
        } else {
            continue;
        }
        return t;
    }
    return {};
}

void ContentView::zoomIncrement(ui::GestureRecognizer* recognizer) {
    ui::Point at =
        recognizer ? recognizer->locationInView(this) : ui::Point{bounds().midX(), bounds().midY()};
    // The location includes the scroll offset, so the offset is taken off to get the place within
    // the visible area: content x 500 at offset 300 is 200.
    ui::Point o = contentOffset();
    pinchBy(zoomStep, ui::Point{at.x - o.x, at.y - o.y});
}

void ContentView::zoomDecrement(ui::GestureRecognizer* recognizer) {
    ui::Point at =
        recognizer ? recognizer->locationInView(this) : ui::Point{bounds().midX(), bounds().midY()};
    ui::Point o = contentOffset();
    // The inverse factor, 0.5, undoes one zoomIncrement step.
    pinchBy(1 / zoomStep, ui::Point{at.x - o.x, at.y - o.y});
}

void ContentView::zoomResetAnimated(bool animated) {
    // At the smallest zoom nothing happens, and the content offset is left alone too.
    if (zoomScale() == minimumZoomScale())
        return;
    setZoomScaleAnimated(minimumZoomScale(), animated);
    setContentOffset(ui::Point{0, 0});
}

void ContentView::touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event* event) {
    // The delegate hears of the touch before the scroll view handles it; it is held weakly and may
    // be gone.
    if (auto m = message())
        m->contentViewTouchesBegan(this, touches);
    ui::ScrollView::touchesBeganWithEvent(touches, event);
}

} // namespace reader
