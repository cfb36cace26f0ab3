/*
 * Shows the current page as text and as a marker on a track, and turns taps on the track into page
 * requests. updatePagebar maps a page to a position and pageAtX maps a position back to a page. A
 * tap only notifies the delegate; the bar changes when updatePagebar next reads the document.
 * Document and delegate are held weakly, and a document that has gone counts as having no pages.
 */
#include "reader/MainPagebar.h"

#include "ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace reader {

namespace {
constexpr double trackInset = 24;
constexpr double hideDuration = 0.25;
} // namespace

MainPagebar::MainPagebar(const ui::Rect& frame, std::shared_ptr<DocumentInfo> document)
    : ToolbarView(frame), document_(document), label_(std::make_shared<ui::Label>()),
      track_(std::make_shared<ui::View>()), thumb_(std::make_shared<ui::View>()) {
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->setTextColor(ui::Color::whiteColor());
    label_->setFont(ui::Font::systemFontOfSize(14));
    track_->setBackgroundColor(ui::Color::colorWithWhiteAlpha(1, 0.4));
    thumb_->setBackgroundColor(ui::Color::whiteColor());
    thumb_->setUserInteractionEnabled(false);
    label_->setUserInteractionEnabled(false);
    addSubview(track_);
    track_->addSubview(thumb_);
    addSubview(label_);
}

// Create bars here rather than through the constructor: the tap recogniser takes the bar as a
// shared pointer, which exists only once construction is over.
std::shared_ptr<MainPagebar> MainPagebar::initWithFrameDocument(const ui::Rect& frame,
                                                                std::shared_ptr<DocumentInfo> document) {
    auto bar = std::make_shared<MainPagebar>(frame, std::move(document));
    bar->track_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(bar, &MainPagebar::trackTapped));
    bar->layoutSubviews();
    bar->updatePagebar();
    return bar;
}

void MainPagebar::layoutSubviews() {
    ui::Rect b = bounds();
    track_->setFrame(ui::Rect(trackInset, 16, std::max(0.0, b.width() - 2 * trackInset), 20));
    label_->setFrame(ui::Rect(0, 44, b.width(), 30));
    updatePagebar();
}

void MainPagebar::updatePagebar() {
    auto doc = document_.lock();
    long count = doc ? doc->documentPageCount() : 0, page = doc ? doc->documentPageNumber() : 0;
    text_ = count > 0 ? std::to_string(page) + " / " + std::to_string(count) : "";
    label_->setText(text_);
    double w = track_->bounds().width();
    // On a track 272 wide, page 3 of 10 starts at 272 * 2 / 10 = 54.4. Clamping needs count to be
    // at least 1, hence the test first.
    double x = count > 0 ? w * double(std::clamp(page, 1L, count) - 1) / double(count) : 0;
    // The marker is one page's share of the track but at least 8 points: 27.2 for 10 pages, and 8
    // instead of 2.72 for 100. Without pages its width is 0.
    thumb_->setFrame(ui::Rect(x, 0, count > 0 ? std::max(8.0, w / double(count)) : 0, 20));
}

long MainPagebar::pageAtX(double x) const {
    auto doc = document_.lock();
    long count = doc ? doc->documentPageCount() : 0;
    double w = track_->frame().width();
    // 0 stands for no page, and trackTapped ignores it.
    if (count <= 0 || w <= 0)
        return 0;
    // With the track at 24 and 272 wide, x = 92 gives 0.25; of 10 pages that is floor(2.5) + 1 =
    // page 3. The right edge would give 11, so the result is clamped.
    double along = (x - track_->frame().minX()) / w;
    return std::clamp(long(std::floor(along * double(count))) + 1, 1L, count);
}

void MainPagebar::trackTapped(ui::GestureRecognizer* recognizer) {
    long page = pageAtX(recognizer->locationInView(this).x);
    if (page > 0)
        if (auto d = delegate())
            d->pagebarGotoPage(this, page);
}

void MainPagebar::hidePagebar() {
    if (isHidden())
        return;
    // The shared pointer captured below keeps the bar alive until the animation has ended.
    auto self = std::static_pointer_cast<MainPagebar>(shared_from_this());
    ui::View::animateWithDurationAnimationsCompletion(
        hideDuration, [self] { self->setAlpha(0); },
        [self](bool) {
            // showPagebar may have set the alpha back to 1 during the fade, and then the bar must
            // stay visible.
            if (self->alpha() == 0)
                self->setHidden(true);
        });
}

void MainPagebar::showPagebar() {
    // Checks the alpha too, because a bar that is fading out is not hidden yet and still has to be
    // brought back.
    if (!isHidden() && alpha() == 1)
        return;
    updatePagebar();
    setHidden(false);
    auto self = std::static_pointer_cast<MainPagebar>(shared_from_this());
    ui::View::animateWithDurationAnimations(hideDuration, [self] { self->setAlpha(1); });
}

} // namespace reader
