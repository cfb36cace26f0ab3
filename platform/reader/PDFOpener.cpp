#include "reader/PDFOpener.h"

namespace reader {

std::shared_ptr<pdf::Document> openPDFDocument(const std::string& filePath, const std::string& password) {
    auto doc = pdf::Document::open(filePath);
    if (!doc && !password.empty())
        doc = pdf::Document::open(filePath, password);
    return doc;
}

} // namespace reader
