/*
 * Shows a local PDF as a column of page views inside a scroll view. loadRequest drops the old
 * pages, opens the new file and adds one view per page. layoutSubviews then gives them their
 * frames and sets the scrollable size.
 */
#include "pdfkit/WebView.h"

#include "pdfkit/PageView.h"

namespace pdfkit {

namespace {
constexpr double kPageGap = 8;
}

WebView::WebView(const ui::Rect& frame) : ui::ScrollView(frame) {
    setBackgroundColor(ui::Color::lightGrayColor());
}

void WebView::loadRequest(const std::string& url) {
    url_ = url;
    for (auto& page : pages_)
        page->removeFromSuperview();
    pages_.clear();
    const std::string scheme = "file://";
    std::string path = url.rfind(scheme, 0) == 0 ? url.substr(scheme.size()) : url;
    document_ = url.find("://") == std::string::npos || url.rfind(scheme, 0) == 0 ? pdf::Document::open(path)
                                                                                  : nullptr;
    if (document_)
        for (int i = 0; i < document_->pageCount(); ++i) {
            auto page = std::make_shared<PageView>(ui::Rect());
            page->setPage(document_, i);
            page->setUserInteractionEnabled(false);
            addSubview(page);
            pages_.push_back(page);
        }
    setNeedsLayout();
    layoutIfNeeded();
}

void WebView::layoutSubviews() {
    double width = bounds().width();
    double y = 0;
    for (auto& page : pages_) {
        // Pages exist only while document_ is set, so it needs no check here.
        ui::Size size = document_->pageSize(page->pageIndex());
        // In a view 300 wide, a 600 by 800 page becomes 400 high and the next one starts at 408.
        double height = size.width > 0 ? width * size.height / size.width : 0;
        page->setFrame(ui::Rect(0, y, width, height));
        y += height + kPageGap;
    }
    // Takes off the gap added after the last page.
    setContentSize(ui::Size{width, pages_.empty() ? 0 : y - kPageGap});
}

bool WebView::screenElement(ui::ScreenElement& element) const {
    element.kind = "web";
    std::string name = url_.substr(url_.find_last_of('/') == std::string::npos ? 0 : url_.find_last_of('/') + 1);
    element.text = name;
    element.detail = document_ ? std::to_string(document_->pageCount()) + " pages" : "not loaded";
    return true;
}

} // namespace pdfkit
