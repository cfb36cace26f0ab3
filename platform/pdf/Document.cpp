#include "pdf/Document.h"

#include "foundation/Log.h"

#include <cairo.h>
#include <poppler.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace pdf {

struct Document::Impl {
    PopplerDocument* doc = nullptr;
    // The pixels of the document's largest picture, as its file declares them.
    uint64_t largestPicture = 0;
    ~Impl() {
        if (doc)
            g_object_unref(doc);
    }
    // A new reference to the page, or nullptr.
    PopplerPage* page(int index) const {
        if (index < 0 || index >= poppler_document_get_n_pages(doc))
            return nullptr;
        return poppler_document_get_page(doc, index);
    }
    // The document poppler opened, or nullptr when it could not.
    static std::shared_ptr<Document> opened(PopplerDocument* doc, GError* error) {
        if (error)
            g_error_free(error);
        if (!doc)
            return nullptr;
        auto impl = std::make_unique<Impl>();
        impl->doc = doc;
        return std::shared_ptr<Document>(new Document(std::move(impl)));
    }
};

namespace {

// The largest Width x Height declared by an image dictionary among the bytes: a dictionary that
// names "/Image" and gives its size in plain numbers. poppler decodes a picture whole before
// drawing it however small it is drawn, so its size is what a page costs.
uint64_t largestPictureIn(std::string_view bytes) {
    uint64_t largest = 0;
    auto numberAfter = [&](size_t from, size_t to, std::string_view key) -> uint64_t {
        size_t at = bytes.substr(0, to).find(key, from);
        if (at == std::string_view::npos)
            return 0;
        at += key.size();
        while (at < to && (bytes[at] == ' ' || bytes[at] == '\n' || bytes[at] == '\r' || bytes[at] == '\t'))
            ++at;
        uint64_t v = 0;
        for (; at < to && bytes[at] >= '0' && bytes[at] <= '9' && v < (uint64_t(1) << 40); ++at)
            v = v * 10 + uint64_t(bytes[at] - '0');
        return v;
    };
    for (size_t at = bytes.find("/Image"); at != std::string_view::npos; at = bytes.find("/Image", at + 1)) {
        // The dictionary around the name: back to its "<<", on to its ">>" (a few hundred bytes).
        size_t open = bytes.rfind("<<", at);
        if (open == std::string_view::npos || at - open > 1024)
            continue;
        size_t close = bytes.find(">>", at);
        if (close == std::string_view::npos || close - at > 1024)
            close = std::min(bytes.size(), at + 1024);
        uint64_t w = numberAfter(open, close, "/Width"), h = numberAfter(open, close, "/Height");
        largest = std::max(largest, w * h);
    }
    return largest;
}

uint64_t largestPictureInFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    // In pieces that overlap by more than one dictionary.
    constexpr size_t piece = 1 << 20, overlap = 4096;
    std::string buffer;
    uint64_t largest = 0;
    std::vector<char> chunk(piece);
    size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) {
        buffer.append(chunk.data(), n);
        largest = std::max(largest, largestPictureIn(buffer));
        if (buffer.size() > overlap)
            buffer.erase(0, buffer.size() - overlap);
    }
    std::fclose(file);
    return largest;
}

// Where a destination leads: its page (0-based) when the document knows it.
void resolve(PopplerDocument* doc, const PopplerDest* dest, Link& link) {
    if (dest->type == POPPLER_DEST_NAMED) {
        link.kind = Link::Kind::Named;
        link.name = dest->named_dest ? dest->named_dest : "";
        if (PopplerDest* found = poppler_document_find_dest(doc, dest->named_dest)) {
            link.page = found->page_num - 1;
            poppler_dest_free(found);
        }
    } else {
        link.kind = Link::Kind::Page;
        link.page = dest->page_num - 1;
    }
}

// poppler sets up the colour profiles that all its drawings share when it draws its first page,
// without a lock: two threads drawing their first pages at once race on them (a profile lost, at
// worst a torn pointer). So the process's first drawing runs alone; the later ones only read
// that state and run in parallel.
void drawPage(PopplerPage* page, cairo_t* cr) {
    static std::once_flag first_drawing;
    bool drawn = false;
    std::call_once(first_drawing, [&] {
        poppler_page_render(page, cr);
        drawn = true;
    });
    if (!drawn)
        poppler_page_render(page, cr);
}

// The region of the page (the whole page without one) drawn on white at `scale`; takes over
// the page's reference.
std::shared_ptr<ui::Image> render(PopplerPage* page, std::optional<ui::Rect> region, double scale) {
    std::unique_ptr<PopplerPage, void (*)(gpointer)> owned(page, g_object_unref);
    if (!page || !(scale > 0))
        return nullptr;
    double pageWidth = 0, pageHeight = 0;
    poppler_page_get_size(page, &pageWidth, &pageHeight);
    ui::Rect whole(0, 0, pageWidth, pageHeight);
    ui::Rect area = region ? region->intersection(whole) : whole;
    if (area.isEmpty())
        return nullptr;
    double w = std::ceil(area.width() * scale - 1e-9), h = std::ceil(area.height() * scale - 1e-9);
    // Cairo draws images of at most 32767 pixels a side; a larger one would fail to be made.
    if (!(w >= 1 && h >= 1 && w <= 32767 && h <= 32767))
        return nullptr;
    if (w * h > double(Document::maximumPixels)) {
        ns::Log("PDF: a page drawn at %@ x %@ pixels is beyond the limit of %@ pixels; not drawn",
                std::to_string(int(w)), std::to_string(int(h)), std::to_string(Document::maximumPixels));
        return nullptr;
    }
    int width = int(w), height = int(h);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) { // out of memory
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -area.minX(), -area.minY());
    drawPage(page, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    // Cairo's ARGB32 is the image's premultiplied 32-bit layout; only the row stride differs.
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    const unsigned char* src = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[size_t(y) * width], src + size_t(y) * stride, size_t(width) * 4);
    cairo_surface_destroy(surface);
    return std::make_shared<ui::Image>(width, height, std::move(pixels));
}

} // namespace

Document::Document(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Document::~Document() = default;

std::shared_ptr<Document> Document::open(const std::string& path, const std::string& password) {
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (!uri) {
        // A relative path: make it absolute first.
        gchar* cwd = g_get_current_dir();
        gchar* full = g_build_filename(cwd, path.c_str(), nullptr);
        uri = g_filename_to_uri(full, nullptr, nullptr);
        g_free(full);
        g_free(cwd);
    }
    PopplerDocument* doc =
        uri ? poppler_document_new_from_file(uri, password.empty() ? nullptr : password.c_str(), &error)
            : nullptr;
    g_free(uri);
    auto opened = Impl::opened(doc, error);
    if (opened)
        opened->impl_->largestPicture = largestPictureInFile(path);
    return opened;
}

std::shared_ptr<Document> Document::openData(const std::string& bytes) {
    if (bytes.empty())
        return nullptr;
    GError* error = nullptr;
    GBytes* data = g_bytes_new(bytes.data(), bytes.size()); // poppler keeps its own reference
    PopplerDocument* doc = poppler_document_new_from_bytes(data, nullptr, &error);
    g_bytes_unref(data);
    auto opened = Impl::opened(doc, error);
    if (opened)
        opened->impl_->largestPicture = largestPictureIn(bytes);
    return opened;
}

int Document::pageCount() const {
    return poppler_document_get_n_pages(impl_->doc);
}

ui::Size Document::pageSize(int index) const {
    PopplerPage* page = impl_->page(index);
    if (!page)
        return {};
    double w = 0, h = 0;
    poppler_page_get_size(page, &w, &h);
    g_object_unref(page);
    return {w, h};
}

bool Document::drawsPictureBeyondLimit(int index) const {
    if (impl_->largestPicture <= maximumPixels)
        return false;
    PopplerPage* page = impl_->page(index);
    if (!page)
        return false;
    GList* images = poppler_page_get_image_mapping(page);
    bool drawsPictures = images != nullptr;
    poppler_page_free_image_mapping(images);
    g_object_unref(page);
    return drawsPictures;
}

std::shared_ptr<ui::Image> Document::renderPage(int index, double scale) const {
    return renderPageRegion(index, ui::Rect(0, 0, 1e9, 1e9), scale);
}

std::shared_ptr<ui::Image> Document::renderPageRegion(int index, const ui::Rect& region, double scale) const {
    if (drawsPictureBeyondLimit(index)) {
        ns::Log("PDF: page %@ draws a picture beyond the limit of %@ pixels; not drawn",
                std::to_string(index + 1), std::to_string(maximumPixels));
        return nullptr;
    }
    return render(impl_->page(index), region, scale);
}

std::vector<Link> Document::pageLinks(int index) const {
    std::vector<Link> links;
    PopplerPage* page = impl_->page(index);
    if (!page)
        return links;
    double pageWidth = 0, pageHeight = 0;
    poppler_page_get_size(page, &pageWidth, &pageHeight);
    GList* mappings = poppler_page_get_link_mapping(page);
    // poppler gives the mappings last first.
    for (GList* item = g_list_last(mappings); item; item = item->prev) {
        auto* mapping = static_cast<PopplerLinkMapping*>(item->data);
        const PopplerAction* action = mapping->action;
        Link link;
        const PopplerRectangle& r = mapping->area; // y goes up from the page's bottom
        link.area = ui::Rect(r.x1, pageHeight - r.y2, r.x2 - r.x1, r.y2 - r.y1);
        if (action->type == POPPLER_ACTION_URI) {
            link.kind = Link::Kind::URI;
            link.uri = action->uri.uri ? action->uri.uri : "";
        } else if (action->type == POPPLER_ACTION_GOTO_DEST && action->goto_dest.dest) {
            resolve(impl_->doc, action->goto_dest.dest, link);
        } else {
            continue; // launch, remote and form actions lead nowhere inside the reader
        }
        links.push_back(std::move(link));
    }
    poppler_page_free_link_mapping(mappings);
    g_object_unref(page);
    return links;
}

} // namespace pdf
