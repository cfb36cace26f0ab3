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

ContentView::ContentView(const ui::Rect& frame, const std::string& filePath, long page, const std::string& password)
    : ui::ScrollView(frame), filePath_(filePath), password_(password), page_(page),
      thumbView_(std::make_shared<ThumbView>(ui::Rect(0, 0, frame.width(), frame.height()))),
      pageView_(std::make_shared<ui::ImageView>()), alive_(std::make_shared<bool>(true)) {
    setBackgroundColor(ui::Color::clearColor());
    setBounces(false);
    pageView_->setUserInteractionEnabled(false);
    pageView_->setContentMode(ui::ViewContentMode::ScaleToFill);
    if (auto doc = openPDFDocument(filePath, password); doc && page >= 1 && page <= doc->pageCount())
        pageSize_ = doc->pageSize(int(page - 1));
    addSubview(thumbView_);
    addSubview(pageView_);
    thumbView_->setHidden(true);
    layoutSubviews();
    render();
}

ContentView::~ContentView() { *alive_ = false; }

ui::Rect ContentView::fittedPageRect() const {
    ui::Size b = bounds().size;
    if (pageSize_.width <= 0 || pageSize_.height <= 0 || b.width <= 0 || b.height <= 0)
        return ui::Rect(0, 0, b.width, b.height);
    double scale = std::min(b.width / pageSize_.width, b.height / pageSize_.height);
    double w = pageSize_.width * scale, h = pageSize_.height * scale;
    return ui::Rect((b.width - w) / 2, (b.height - h) / 2, w, h);
}

ui::Rect ContentView::pageFrame() const {
    ui::Rect f = fittedPageRect();
    return ui::Rect(f.minX() * zoomScale_, f.minY() * zoomScale_, f.width() * zoomScale_, f.height() * zoomScale_);
}

void ContentView::setFrame(const ui::Rect& frame) {
    ui::ScrollView::setFrame(frame);
    setNeedsLayout();
}

void ContentView::layoutSubviews() {
    ui::Size b = bounds().size;
    setContentSize(ui::Size{b.width * zoomScale_, b.height * zoomScale_});
    // Unzoomed, a drag pages the reader instead of moving the page.
    setScrollEnabled(zoomScale_ > 1);
    ui::Rect f = pageFrame();
    pageView_->setFrame(f);
    thumbView_->setFrame(f);
}

void ContentView::render() {
    ui::Rect f = fittedPageRect();
    std::weak_ptr<bool> alive = alive_;
    auto self = this;
    std::string path = filePath_, password = password_;
    long page = page_;
    ui::Size size = f.size;
    // Keyed by the file, so that closing any document does not cancel another's pages.
    ThumbQueue::sharedInstance().addWorkOperation(path, [=](const std::atomic<bool>& cancelled) {
        auto image = ThumbCache::renderThumb(path, password, page, size);
        if (!image || cancelled)
            return;
        ns::DispatchQueue::main().async([=] {
            if (alive.lock() && *alive.lock()) {
                self->pageView_->setImage(image);
                self->thumbView_->setHidden(true);
            }
        });
    });
}

void ContentView::showPageThumbFileURLPagePasswordGuid(const std::string& filePath, long page,
                                                       const std::string& password, const std::string& guid) {
    if (pageView_->image())
        return;
    thumbView_->setHidden(false);
    ui::Size size = thumbView_->maximumContentSize();
    auto request = ThumbRequest::newForViewFileURLPasswordGuidPageSize(thumbView_, filePath, password, guid, page,
                                                                      ui::Size{std::min(size.width, 256.0),
                                                                               std::min(size.height, 256.0)});
    if (auto image = ThumbCache::sharedInstance().thumbRequestPriority(request, true))
        thumbView_->showImage(image);
}

std::shared_ptr<ui::Image> ContentView::pageImage() const { return pageView_->image(); }

bool ContentView::isShowingThumb() const { return !thumbView_->isHidden() && thumbView_->image(); }

LinkTarget ContentView::processSingleTap(ui::GestureRecognizer* recognizer) {
    if (!recognizer)
        return {};
    return linkTargetAtPoint(recognizer->locationInView(this));
}

LinkTarget ContentView::linkTargetAtPoint(ui::Point p) {
    if (!linksLoaded_) {
        linksLoaded_ = true;
        if (auto doc = openPDFDocument(filePath_, password_); doc && page_ >= 1 && page_ <= doc->pageCount())
            links_ = doc->pageLinks(int(page_ - 1));
    }
    ui::Rect f = pageFrame();
    if (f.width() <= 0 || f.height() <= 0 || pageSize_.width <= 0)
        return {};
    // The point in page points (the view's point is in content coordinates already).
    ui::Point q{(p.x - f.minX()) / f.width() * pageSize_.width, (p.y - f.minY()) / f.height() * pageSize_.height};
    for (auto& link : links_) {
        if (!link.area.containsPoint(q))
            continue;
        LinkTarget t;
        if (link.kind == pdf::Link::Kind::URI && !link.uri.empty()) {
            t.kind = LinkTarget::Kind::URL;
            t.url = link.uri;
        } else if (link.page >= 0) {
            t.kind = LinkTarget::Kind::Page;
            t.page = link.page + 1;
        } else {
            continue;
        }
        return t;
    }
    return {};
}

void ContentView::zoomTo(double scale, ui::Point around) {
    scale = std::clamp(scale, 1.0, maximumZoomScale);
    if (scale == zoomScale_)
        return;
    ui::Point offset = contentOffset();
    ui::Size b = bounds().size;
    // Keep the point under the finger where it was.
    double ratio = scale / zoomScale_;
    zoomScale_ = scale;
    layoutSubviews();
    ui::Point next{around.x * ratio - (around.x - offset.x), around.y * ratio - (around.y - offset.y)};
    next.x = std::clamp(next.x, 0.0, std::max(0.0, b.width * scale - b.width));
    next.y = std::clamp(next.y, 0.0, std::max(0.0, b.height * scale - b.height));
    setContentOffset(next);
}

void ContentView::zoomIncrement(ui::GestureRecognizer* recognizer) {
    ui::Point at = recognizer ? recognizer->locationInView(this) : ui::Point{bounds().midX(), bounds().midY()};
    zoomTo(zoomScale_ * zoomStep, at);
}

void ContentView::zoomDecrement(ui::GestureRecognizer* recognizer) {
    ui::Point at = recognizer ? recognizer->locationInView(this) : ui::Point{bounds().midX(), bounds().midY()};
    zoomTo(zoomScale_ / zoomStep, at);
}

void ContentView::zoomResetAnimated(bool) {
    if (zoomScale_ == 1)
        return;
    zoomScale_ = 1;
    layoutSubviews();
    setContentOffset(ui::Point{0, 0});
}

void ContentView::touchesBeganWithEvent(const ui::TouchSet& touches, ui::Event* event) {
    if (auto m = message())
        m->contentViewTouchesBegan(this, touches);
    ui::ScrollView::touchesBeganWithEvent(touches, event);
}

} // namespace reader
