#pragma once
// The interface kit's web view as far as the native applications use it: it loads a
// request for a local PDF file and shows the document's pages one under the other,
// scrolling vertically, each fitted to the view's width. It lives beside the PDF kit
// because it draws through the same rendering (platform/pdf). Other content (HTML, web
// addresses) is not laid out: the view stays empty and reports a failed load.

#include "pdf/Document.h"
#include "ui/ScrollView.h"

#include <memory>
#include <string>
#include <vector>

namespace pdfkit {

class PageView;

class WebView : public ui::ScrollView {
public:
    explicit WebView(const ui::Rect& frame);

    // A file URL ("file:///...") or path.
    void loadRequest(const std::string& url);
    const std::string& requestURL() const { return url_; }
    // The document shown, when the request was a readable PDF file.
    const std::shared_ptr<pdf::Document>& document() const { return document_; }
    const std::vector<std::shared_ptr<PageView>>& pageViews() const { return pages_; }

    void layoutSubviews() override;
    bool screenElement(ui::ScreenElement& element) const override;

private:
    std::string url_;
    std::shared_ptr<pdf::Document> document_;
    std::vector<std::shared_ptr<PageView>> pages_;
};

} // namespace pdfkit
