#pragma once

#include <memory>
#include <string>

namespace pdf {

// A PDF document opened with poppler.
class Document {
public:
    // The document in that file, or nullptr when it cannot be read as PDF.
    static std::shared_ptr<Document> open(const std::string& path);
    // The document in memory, or nullptr.
    static std::shared_ptr<Document> openData(const std::string& bytes);
    ~Document();

    int pageCount() const;

private:
    struct Impl;
    explicit Document(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace pdf
