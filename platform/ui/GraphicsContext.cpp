/*
 * Draws shapes, images and text into a cairo bitmap and keeps a per-thread stack that says which
 * context is current. Path, colour, width and blend calls change lasting cairo state, while the
 * fill, stroke-shape and image calls wrap their own settings in a save and restore. Image contexts
 * are owned by a second stack beside the current one, and the two are popped together when an
 * image context ends. A finished bitmap leaves as an Image holding its own copy of the pixels.
 */
#include "ui/GraphicsContext.h"

#include "ui/Image.h"
#include "ui/TextLayout.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace ui {

namespace {

cairo_operator_t cairoOperator(BlendMode mode) {
    switch (mode) {
    case BlendMode::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Copy:
        return CAIRO_OPERATOR_SOURCE;
    case BlendMode::Clear:
        return CAIRO_OPERATOR_CLEAR;
    // Normal leaves the switch and shares the final return, so a value outside the enum also draws
    // as plain source-over.
    case BlendMode::Normal:
        break;
    }
    return CAIRO_OPERATOR_OVER;
}

void roundedRectPath(cairo_t* cr, const Rect& r, double radius) {
    // The radius is held to half the shorter side so that the corner arcs cannot overlap: a 100 by
    // 40 rectangle asked for 30 gets 20, which makes its short ends half circles. A side of zero
    // or less brings the radius to zero or below and takes the plain rectangle path.
    radius = std::min({radius, r.width() / 2, r.height() / 2});
    if (radius <= 0) {
        cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
        return;
    }
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // first arc. The arcs then run clockwise from the top right corner, and cairo joins them with
    // the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.maxX() - radius, r.minY() + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, r.minX() + radius, r.maxY() - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, r.minX() + radius, r.minY() + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void setSource(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha());
}

// Borrowed pointers, the current context last. A context given to GraphicsPushContext() must stay
// alive until it is popped.
thread_local std::vector<GraphicsContext*> contextStack;
// Owns the contexts made by GraphicsBeginImageContext(); each also has an entry in contextStack.
thread_local std::vector<std::unique_ptr<GraphicsContext>> imageContexts;

} // namespace

// Keeps the cairo types out of the header. The drawing context is released before the surface it
// draws on.
struct GraphicsContext::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    ~Impl() {
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }
};

GraphicsContext::GraphicsContext(Size size) : impl_(std::make_unique<Impl>()), size_(size) {
    // Fractions round up so nothing is cut off (10.2 points give 11 pixels), and a zero or
    // negative size still gets one pixel, as cairo needs a usable surface. size() keeps the size
    // that was asked for.
    int w = std::max(1, int(std::ceil(size.width)));
    int h = std::max(1, int(std::ceil(size.height)));
    impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    impl_->cr = cairo_create(impl_->surface);
}

GraphicsContext::~GraphicsContext() = default;

_cairo* GraphicsContext::cairo() const {
    return impl_->cr;
}

void GraphicsContext::moveToPoint(double x, double y) {
    cairo_move_to(impl_->cr, x, y);
}
void GraphicsContext::addLineToPoint(double x, double y) {
    cairo_line_to(impl_->cr, x, y);
}

void GraphicsContext::setLineCap(LineCap cap) {
    cairo_set_line_cap(impl_->cr, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                                  : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                           : CAIRO_LINE_CAP_BUTT);
}

void GraphicsContext::setLineWidth(double width) {
    cairo_set_line_width(impl_->cr, width);
}
// cairo has a single source for strokes and fills, so this sets the colour of whatever is painted
// next without a colour of its own.
void GraphicsContext::setRGBStrokeColor(double r, double g, double b, double a) {
    cairo_set_source_rgba(impl_->cr, r, g, b, a);
}
// Stays in force for later fills and strokes as well, until it is changed or an earlier state is
// restored; drawImage() sets its own mode.
void GraphicsContext::setBlendMode(BlendMode mode) {
    cairo_set_operator(impl_->cr, cairoOperator(mode));
}
// Stroking clears the path but keeps the colour, width and cap, so the next line has to begin with
// moveToPoint().
void GraphicsContext::strokePath() {
    cairo_stroke(impl_->cr);
}
void GraphicsContext::flush() {
    cairo_surface_flush(impl_->surface);
}

// Saves the source, line settings, operator, matrix and clip. The path is not part of cairo's
// saved state. Each call needs a matching restoreState().
void GraphicsContext::saveState() {
    cairo_save(impl_->cr);
}
void GraphicsContext::restoreState() {
    cairo_restore(impl_->cr);
}
void GraphicsContext::translate(double dx, double dy) {
    cairo_translate(impl_->cr, dx, dy);
}

// New drawing goes through t first and then through the matrix already in place. The argument
// order matches AffineTransform::apply(): a and b multiply x, c and d multiply y.
void GraphicsContext::concat(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(impl_->cr, &m);
}

// The clip is intersected with the present one, so it can only shrink; restoring a state saved
// earlier is the way to widen it again.
void GraphicsContext::clipToRect(const Rect& r, double cornerRadius) {
    roundedRectPath(impl_->cr, r, cornerRadius);
    cairo_clip(impl_->cr);
}

void GraphicsContext::fillRect(const Rect& r, const Color& c, double cornerRadius) {
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    setSource(cr, c);
    roundedRectPath(cr, r, cornerRadius);
    cairo_fill(cr);
    cairo_restore(cr);
}

void GraphicsContext::strokeRect(const Rect& r, const Color& c, double lineWidth, double cornerRadius) {
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    setSource(cr, c);
    cairo_set_line_width(cr, lineWidth);
    roundedRectPath(cr, r.insetBy(lineWidth / 2, lineWidth / 2), cornerRadius);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void GraphicsContext::fillEllipse(const Rect& r, const Color& c) {
    cairo_t* cr = impl_->cr;
    // An empty rectangle would make the scale below zero or negative, and cairo cannot use a
    // matrix that has no inverse.
    if (r.isEmpty())
        return;
    cairo_save(cr);
    // The unit circle is stretched into the ellipse while the path is built. The matrix is then
    // restored, but the path survives, because cairo keeps it outside the saved state and in
    // device coordinates.
    cairo_translate(cr, r.midX(), r.midY());
    cairo_scale(cr, r.width() / 2, r.height() / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_save(cr);
    setSource(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void GraphicsContext::strokeLine(Point a, Point b, const Color& c, double width) {
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    setSource(cr, c);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void GraphicsContext::fillLinearGradient(const Rect& r, const Color& start, const Color& end,
                                         Point startPoint, Point endPoint) {
    cairo_t* cr = impl_->cr;
    // Unit points become positions in r: with r starting at x = 10 and 100 wide, a start x of 0.5
    // lands at 60. Past the two ends cairo continues the end colours.
    cairo_pattern_t* p =
        cairo_pattern_create_linear(r.minX() + startPoint.x * r.width(), r.minY() + startPoint.y * r.height(),
                                    r.minX() + endPoint.x * r.width(), r.minY() + endPoint.y * r.height());
    cairo_pattern_add_color_stop_rgba(p, 0, start.red(), start.green(), start.blue(), start.alpha());
    cairo_pattern_add_color_stop_rgba(p, 1, end.red(), end.green(), end.blue(), end.alpha());
    cairo_save(cr);
    cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_restore(cr);
    // The context took its own reference when the pattern became its source, so this drops only
    // the one from creation.
    cairo_pattern_destroy(p);
}

void GraphicsContext::drawImage(const Image& image, const Rect& r, BlendMode mode, double alpha) {
    // Also keeps the scale below from dividing by zero.
    if (image.pixelWidth() == 0 || image.pixelHeight() == 0 || r.isEmpty())
        return;
    cairo_t* cr = impl_->cr;
    // cairo reads the pixels in place; the image outlives this call.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.premultipliedPixels().data()));
    cairo_surface_t* src = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.pixelWidth(),
                                                               image.pixelHeight(), image.pixelWidth() * 4);
    cairo_save(cr);
    // The clip confines the paint to r, since painting covers the entire clip region; this matters
    // most with Copy and Clear, which change pixels where the image has none.
    cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
    cairo_clip(cr);
    cairo_translate(cr, r.minX(), r.minY());
    // Maps image pixels onto the rectangle: 200 pixels across in a width of 50 scale by 0.25. The
    // translation comes first so that the image's corner lands on the origin of r.
    cairo_scale(cr, r.width() / image.pixelWidth(), r.height() / image.pixelHeight());
    cairo_set_source_surface(cr, src, 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, cairoOperator(mode));
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(src);
}

void GraphicsContext::drawText(const std::string& text, const Rect& r, const Font& font, const Color& color,
                               TextAlignment alignment, int lines, bool centreVertically) {
    TextLayout::draw(impl_->cr, text, r, font, color, alignment, lines, centreVertically);
}

// Redirects drawing to a separate group until endTransparencyLayer(); the calls must be paired,
// and layers may nest.
void GraphicsContext::beginTransparencyLayer() {
    cairo_push_group(impl_->cr);
}

void GraphicsContext::endTransparencyLayer(double alpha) {
    cairo_pop_group_to_source(impl_->cr);
    // The alpha applies to the finished group, so overlapping opaque shapes fade as one picture
    // instead of showing through each other.
    cairo_paint_with_alpha(impl_->cr, alpha);
}

std::shared_ptr<Image> GraphicsContext::makeImage() {
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(impl_->surface);
    int w = cairo_image_surface_get_width(impl_->surface);
    int h = cairo_image_surface_get_height(impl_->surface);
    int stride = cairo_image_surface_get_stride(impl_->surface);
    const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    std::vector<uint32_t> pixels(size_t(w) * h);
    // Copied row by row, because cairo chooses the stride and it need not equal the width times
    // four.
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[size_t(y) * w], data + size_t(y) * stride, size_t(w) * 4);
    return std::make_shared<Image>(w, h, std::move(pixels));
}

void GraphicsBeginImageContext(Size size) {
    imageContexts.push_back(std::make_unique<GraphicsContext>(size));
    contextStack.push_back(imageContexts.back().get());
}

GraphicsContext* GraphicsGetCurrentContext() {
    return contextStack.empty() ? nullptr : contextStack.back();
}

std::shared_ptr<Image> GraphicsGetImageFromCurrentImageContext() {
    GraphicsContext* c = GraphicsGetCurrentContext();
    // Answers only for an image context on top: after a begin followed by GraphicsPushContext(),
    // it returns null until the pushed context is popped.
    if (!c || imageContexts.empty() || imageContexts.back().get() != c)
        return nullptr;
    return c->makeImage();
}

void GraphicsEndImageContext() {
    GraphicsContext* c = GraphicsGetCurrentContext();
    if (!c || imageContexts.empty() || imageContexts.back().get() != c)
        return;
    // The borrowed pointer goes before its owner, so the stack never holds a destroyed context.
    // Images already taken have their own pixels and stay valid.
    contextStack.pop_back();
    imageContexts.pop_back();
}

void GraphicsPushContext(GraphicsContext* context) {
    contextStack.push_back(context);
}

void GraphicsPopContext() {
    if (!contextStack.empty())
        contextStack.pop_back();
}

// GraphicsGetCurrentContext() returns null when nothing is current; with the check here its result
// can be passed on directly.
void ContextMoveToPoint(GraphicsContext* c, double x, double y) {
    if (c)
        c->moveToPoint(x, y);
}
void ContextAddLineToPoint(GraphicsContext* c, double x, double y) {
    if (c)
        c->addLineToPoint(x, y);
}
void ContextSetLineCap(GraphicsContext* c, LineCap cap) {
    if (c)
        c->setLineCap(cap);
}
void ContextSetLineWidth(GraphicsContext* c, double width) {
    if (c)
        c->setLineWidth(width);
}
void ContextSetRGBStrokeColor(GraphicsContext* c, double r, double g, double b, double a) {
    if (c)
        c->setRGBStrokeColor(r, g, b, a);
}
void ContextSetBlendMode(GraphicsContext* c, BlendMode mode) {
    if (c)
        c->setBlendMode(mode);
}
void ContextStrokePath(GraphicsContext* c) {
    if (c)
        c->strokePath();
}
void ContextFlush(GraphicsContext* c) {
    if (c)
        c->flush();
}

} // namespace ui
