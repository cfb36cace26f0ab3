/*
 * Keeps a path at creation and opens the PDF on the first call that needs it, including a page
 * count.
 */
#include "pdfkit/DocumentManager.h"

namespace pdfkit {

std::shared_ptr<DocumentManager> DocumentManager::documentManagerWithURL(const std::string& filePath) {
    auto manager = std::make_shared<DocumentManager>();
    manager->fileURL_ = filePath;
    return manager;
}

std::shared_ptr<pdf::Document> DocumentManager::document() {
    if (!opened_) {
        // Set before the open, so a failed attempt is remembered and later calls return null
        // without trying again.
        opened_ = true;
        document_ = pdf::Document::open(fileURL_);
    }
    return document_;
}

int DocumentManager::pageCount() {
    auto doc = document();
    return doc ? doc->pageCount() : 0;
}

} // namespace pdfkit
