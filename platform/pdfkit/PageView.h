#pragma once
// One page of a PDF document, rendered to fit the view's bounds (aspect fit, on white),
// shared by the reader screen and the web view.

#include "pdf/Document.h"
#include "ui/View.h"

#include <memory>

namespace pdfkit {

class PageView : public ui::View {
public:
    explicit PageView(const ui::Rect& frame);

    void setPage(std::shared_ptr<pdf::Document> document, int index);
    int pageIndex() const { return index_; }
    // The page's image at the view's size (rendered again when the size changes).
    std::shared_ptr<ui::Image> renderedImage();

    void drawRect(const ui::Rect& rect) override;

private:
    std::shared_ptr<pdf::Document> document_;
    int index_ = -1;
    std::shared_ptr<ui::Image> image_;
    ui::Size imageFor_;
};

} // namespace pdfkit
