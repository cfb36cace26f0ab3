/*
 * Draws one page of a PDF centred in the view, keeping the rendered image with the bounds size it
 * was made for, so that redraws at the same size skip rendering.
 */
#include "pdfkit/PageView.h"

#include <algorithm>

namespace pdfkit {

PageView::PageView(const ui::Rect& frame) : ui::View(frame) {}

void PageView::setPage(std::shared_ptr<pdf::Document> document, int index) {
    document_ = std::move(document);
    index_ = index;
    image_.reset();
}

std::shared_ptr<ui::Image> PageView::renderedImage() {
    ui::Size size = bounds().size;
    if (!document_ || size.width <= 0 || size.height <= 0)
        return nullptr;
    if (!image_ || !(imageFor_ == size)) {
        ui::Size page = document_->pageSize(index_);
        if (page.width <= 0 || page.height <= 0)
            return nullptr;
        // The smaller ratio keeps the whole page visible: a 600 by 800 page in a 300 by 300 view
        // gets min(0.5, 0.375) = 0.375, so 225 by 300.
        double scale = std::min(size.width / page.width, size.height / page.height);
        image_ = document_->renderPage(index_, scale);
        imageFor_ = size;
    }
    return image_;
}

void PageView::drawRect(const ui::Rect&) {
    auto image = renderedImage();
    if (!image)
        return;
    ui::Size size = bounds().size;
    ui::Size is = image->size();
    image->drawInRect(ui::Rect((size.width - is.width) / 2, (size.height - is.height) / 2, is.width, is.height));
}

} // namespace pdfkit
