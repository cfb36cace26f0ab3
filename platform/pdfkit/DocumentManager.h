#pragma once
// The PDF kit's document: a PDF file, the folder the kit may keep its own files in,
// and the opened document (read once, on first use).

#include "pdf/Document.h"

#include <memory>
#include <string>

namespace pdfkit {

class DocumentManager {
public:
    // The manager of the file at that path (a file URL's path); nothing is read yet.
    static std::shared_ptr<DocumentManager> documentManagerWithURL(const std::string& filePath);

    const std::string& fileURL() const { return fileURL_; }
    const std::string& resourceFolder() const { return resourceFolder_; }
    void setResourceFolder(std::string folder) { resourceFolder_ = std::move(folder); }

    // The document, or nullptr when the file is missing or no PDF.
    std::shared_ptr<pdf::Document> document();
    int pageCount();

private:
    std::string fileURL_;
    std::string resourceFolder_;
    std::shared_ptr<pdf::Document> document_;
    bool opened_ = false;
};

} // namespace pdfkit
