/*
 * Lays out a cell with the image on top, a text strip at the bottom and a mark in the upper right
 * corner. The show methods change one part each, and reuse clears them all together with the
 * target tag. The cell does not check the tag itself: whoever brings an image compares it before
 * calling showImage.
 */
#include "reader/ThumbView.h"

namespace reader {

namespace {
constexpr double textHeight = 20;
constexpr double inset = 4;
} // namespace

ThumbView::ThumbView(const ui::Rect& frame)
    : ui::View(frame), imageView_(std::make_shared<ui::ImageView>()), label_(std::make_shared<ui::Label>()),
      bookmark_(std::make_shared<ui::View>()) {
    // Touches go to the grid, which tells taps from long presses.
    setUserInteractionEnabled(false);
    setBackgroundColor(ui::Color::colorWithWhiteAlpha(0.85, 1));
    imageView_->setContentMode(ui::ViewContentMode::ScaleAspectFit);
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->setFont(ui::Font::systemFontOfSize(13));
    bookmark_->setBackgroundColor(ui::Color::redColor());
    bookmark_->setHidden(true);
    addSubview(imageView_);
    addSubview(label_);
    addSubview(bookmark_);
    layoutSubviews();
}

void ThumbView::layoutSubviews() {
    ui::Rect b = bounds();
    ui::Size m = maximumContentSize();
    // Centred across: in a cell 130 wide the image is 122 wide and starts at (130 - 122) / 2 = 4.
    imageView_->setFrame(ui::Rect((b.width() - m.width) / 2, inset, m.width, m.height));
    label_->setFrame(ui::Rect(0, b.height() - textHeight, b.width(), textHeight));
    bookmark_->setFrame(ui::Rect(b.width() - inset - 12, inset, 12, 20));
}

ui::Size ThumbView::maximumContentSize() const {
    ui::Rect b = bounds();
    // A cell of 130 by 150 leaves 122 by 126. The lower bound of 0 keeps a very small cell from
    // getting a negative size.
    return ui::Size{std::max(0.0, b.width() - 2 * inset), std::max(0.0, b.height() - textHeight - inset)};
}

void ThumbView::showImage(std::shared_ptr<ui::Image> image) {
    imageView_->setImage(std::move(image));
}

void ThumbView::showText(const std::string& text) {
    text_ = text;
    label_->setText(text);
}

void ThumbView::showBookmark(bool show) {
    bookmark_->setHidden(!show);
}

bool ThumbView::screenElement(ui::ScreenElement& element) const {
    element.kind = "thumb";
    element.text = text_;
    element.detail = isBookmarkShown() ? "bookmarked" : "";
    return true;
}

void ThumbView::reuse() {
    // With the tag gone, an image still on its way for the former page no longer matches this
    // cell.
    targetTag_.clear();
    imageView_->setImage(nullptr);
    showText("");
    showBookmark(false);
}

} // namespace reader
