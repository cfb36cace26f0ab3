#pragma once
// A thumbnail cell of the grid: the page's image, its number as text and a bookmark mark.
// A cell is reused for other pages: its target tag tells which request's image it waits for.

#include "ui/ImageView.h"
#include "ui/Label.h"

#include <memory>
#include <string>

namespace reader {

class ThumbView : public ui::View {
public:
    explicit ThumbView(const ui::Rect& frame);

    void showImage(std::shared_ptr<ui::Image> image);
    void showText(const std::string& text);
    void showBookmark(bool show);
    bool isBookmarkShown() const { return !bookmark_->isHidden(); }
    std::shared_ptr<ui::Image> image() const { return imageView_->image(); }
    const std::string& text() const { return text_; }
    // The largest size an image of the cell can take.
    ui::Size maximumContentSize() const;
    const std::string& targetTag() const { return targetTag_; }
    void setTargetTag(std::string tag) { targetTag_ = std::move(tag); }
    // Cleared for another page.
    void reuse();

    void layoutSubviews() override;
    // A "thumb" with the page's text, "bookmarked" when the mark shows.
    bool screenElement(ui::ScreenElement& element) const override;
    bool screenElementCoversSubviews() const override { return true; }

private:
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::View> bookmark_;
    std::string text_;
    std::string targetTag_;
};

} // namespace reader
