#include "pdf/Document.h"

#include <poppler-document.h>

#include <vector>

namespace pdf {

struct Document::Impl {
    std::unique_ptr<poppler::document> doc;
    std::vector<char> data; // poppler reads from it for the document's life
};

Document::Document(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Document::~Document() = default;

std::shared_ptr<Document> Document::open(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    impl->doc.reset(poppler::document::load_from_file(path));
    if (!impl->doc || impl->doc->is_locked())
        return nullptr;
    return std::shared_ptr<Document>(new Document(std::move(impl)));
}

std::shared_ptr<Document> Document::openData(const std::string& bytes) {
    auto impl = std::make_unique<Impl>();
    impl->data.assign(bytes.begin(), bytes.end());
    impl->doc.reset(poppler::document::load_from_data(&impl->data));
    if (!impl->doc || impl->doc->is_locked())
        return nullptr;
    return std::shared_ptr<Document>(new Document(std::move(impl)));
}

int Document::pageCount() const {
    return impl_->doc->pages();
}

} // namespace pdf
