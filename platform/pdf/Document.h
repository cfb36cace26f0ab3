#pragma once
// PDF documents, read and rendered with poppler (its GLib binding) and cairo. One
// rendering path serves every program: Kestova's viewer scene counts pages, the
// native applications' readers and web view render pages and follow their links.
//
// Geometry is in PDF points with the origin at the page's top-left corner and y
// going down (the interface layer's convention), whatever the page's own rotation.

#include "ui/Geometry.h"
#include "ui/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pdf {

// A link area of a page and where it leads.
struct Link {
    enum class Kind {
        URI,   // `uri` holds the address
        Page,  // `page` holds the 0-based target page
        Named, // `name` holds the named destination; `page` its page when the document resolves it, else -1
    };
    Kind kind = Kind::URI;
    ui::Rect area; // the link's rectangle on the page
    std::string uri;
    std::string name;
    int page = -1;
};

// A PDF document opened with poppler; every call takes a 0-based page index.
class Document {
public:
    // The document in that file, or nullptr when it cannot be read as PDF (or stays locked:
    // an encrypted file opens with the password, none when it is empty).
    static std::shared_ptr<Document> open(const std::string& path, const std::string& password = "");
    // The document in memory, or nullptr.
    static std::shared_ptr<Document> openData(const std::string& bytes);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    int pageCount() const;

    // The page's size in points (zero for an index outside the document).
    ui::Size pageSize(int index) const;

    // What one page render may cost: its image holds at most this many pixels, and a page is
    // not drawn when it shows pictures and the document holds a picture of more pixels than
    // this (poppler decodes a picture whole, however small it is shown). 40 million pixels
    // are 160 MB as an image.
    static constexpr uint64_t maximumPixels = 40'000'000;

    // The page drawn on white at `scale` pixels per point: an image of
    // ceil(width × scale) × ceil(height × scale) pixels; nullptr (with a logged line beyond the
    // pixel limit) for an index outside the document, a scale that is not positive, an image
    // of more than 32767 pixels a side or more than maximumPixels, or a page drawing pictures
    // in a document holding one beyond maximumPixels.
    std::shared_ptr<ui::Image> renderPage(int index, double scale) const;
    // Only the region (in page points) of the page, drawn at `scale`: the
    // image's pixel (0, 0) is the region's top-left corner. The region is
    // clipped to the page; nullptr when nothing of it is left.
    std::shared_ptr<ui::Image> renderPageRegion(int index, const ui::Rect& region, double scale) const;

    // The page's links in the document's order (empty outside the document).
    std::vector<Link> pageLinks(int index) const;

private:
    bool drawsPictureBeyondLimit(int index) const;
    struct Impl;
    explicit Document(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace pdf
