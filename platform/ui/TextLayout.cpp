/*
 * Builds a new Pango layout for each call, measures it and, for drawing, paints it with Cairo.
 * Measuring uses one shared context guarded by a mutex, while drawing uses the context its caller
 * passes in. The font-size search works by repeated measuring, and takes the lock anew for each
 * try. Both paths set up their layout in the same helper, so measured and drawn sizes agree for
 * equal arguments.
 */
#include "ui/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <mutex>

namespace ui {

namespace {

// Gives back the one reference that pango_cairo_create_layout hands to its caller.
struct GObjectDeleter {
    void operator()(void* p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;

struct FontDescriptionDeleter {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

// A layout of the text set up for the font, width and line limit.
LayoutPtr makeLayout(cairo_t* cr, const std::string& text, const Font& font, double maxWidth, int lines,
                     TextAlignment alignment) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    std::unique_ptr<PangoFontDescription, FontDescriptionDeleter> desc(pango_font_description_new());
    pango_font_description_set_family(desc.get(), font.familyName().c_str());
    pango_font_description_set_weight(desc.get(), font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Pango counts in units of 1/PANGO_SCALE, and an absolute size is not scaled by the font
    // resolution: 12 points here means 12 units of the Cairo context.
    pango_font_description_set_absolute_size(desc.get(), font.pointSize() * PANGO_SCALE);
    // The layout takes its own copy of the description, so desc may be freed on return.
    pango_layout_set_font_description(layout.get(), desc.get());
    pango_layout_set_text(layout.get(), text.c_str(), int(text.size()));
    // Without a width there is neither wrapping nor a line limit: lines is ignored when maxWidth
    // is 0.
    if (maxWidth > 0) {
        pango_layout_set_width(layout.get(), int(maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        if (lines > 0) {
            pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
            // A negative height counts lines instead of units: -2 lets each paragraph take two
            // lines. It has an effect only because ellipsizing is switched on above.
            pango_layout_set_height(layout.get(), -lines);
        }
    }
    pango_layout_set_alignment(layout.get(), alignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                             : alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                                 : PANGO_ALIGN_LEFT);
    return layout;
}

// A context for measuring only (main thread in practice; guarded all the same).
std::mutex& measureMutex() {
    static std::mutex m;
    return m;
}

// The context text is measured in, for the life of the program.
class MeasureContext {
public:
    // One pixel is enough, as nothing is painted on this surface.
    MeasureContext()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), cr_(cairo_create(surface_)) {}
    ~MeasureContext() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    cairo_t* get() const { return cr_; }

private:
    // Must stay declared before cr_: members are initialised in declaration order, and cr_ is
    // created from this surface.
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Call it with measureMutex held, and keep the lock while using the result, since all measuring
// shares this context.
cairo_t* measureContext() {
    static MeasureContext context;
    return context.get();
}

Size layoutSize(PangoLayout* layout) {
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    return Size{double(w) / PANGO_SCALE, double(h) / PANGO_SCALE};
}

} // namespace

Size TextLayout::sizeOfText(const std::string& text, const Font& font, double maxWidth, int lines) {
    std::lock_guard lock(measureMutex());
    auto layout = makeLayout(measureContext(), text, font, maxWidth, lines, TextAlignment::Left);
    Size s = layoutSize(layout.get());
    // Empty text keeps the height of one line; only its width is set to zero.
    if (text.empty())
        s.width = 0;
    return s;
}

double TextLayout::fittingFontSize(const std::string& text, const Font& font, double width,
                                   double minimumScale) {
    double size = font.pointSize();
    // The scale is held at 0.05 or more, so a minimumScale of 0 still leaves a positive size at
    // which the search stops.
    double minimum = size * std::max(minimumScale, 0.05);
    // Do not hold measureMutex around this loop: sizeOfText locks it, and it is not recursive.
    // Each step takes off 4% but at least 0.5, so size 10 goes to 9.5, then 9.
    while (size > minimum && sizeOfText(text, font.fontWithSize(size), 0, 1).width > width)
        size -= std::max(0.5, size * 0.04);
    // The last step can pass the minimum: with size 10 and scale 0.93 the loop may end at 9, and
    // 9.3 is returned. At the minimum the text may still be too wide.
    return std::max(size, minimum);
}

void TextLayout::draw(_cairo* cr, const std::string& text, const Rect& rect, const Font& font,
                      const Color& color, TextAlignment alignment, int lines, bool centreVertically) {
    if (text.empty() || rect.isEmpty())
        return;
    auto layout = makeLayout(cr, text, font, rect.width(), lines, alignment);
    Size s = layoutSize(layout.get());
    double y = rect.minY();
    // Text taller than the rectangle starts at its top and is clipped below. A 20 high text in a
    // 44 high rectangle moves down by 12.
    if (centreVertically && s.height < rect.height())
        y += (rect.height() - s.height) / 2;
    // Save and restore keep the clip and the colour from leaking into the caller's later drawing.
    cairo_save(cr);
    cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height());
    cairo_clip(cr);
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
    cairo_move_to(cr, rect.minX(), y);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

} // namespace ui
