#pragma once
// A bitmap drawing context over cairo, at one pixel per point, and the image-context
// operations of the platform (a stack of current contexts per thread).

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Types.h"

#include <memory>
#include <string>

struct _cairo;

namespace ui {

class Image;

class GraphicsContext {
public:
    // A transparent bitmap of the size in points (rounded up to whole pixels).
    explicit GraphicsContext(Size size);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    Size size() const { return size_; }

    // Path and stroke state, as the platform's context functions.
    void moveToPoint(double x, double y);
    void addLineToPoint(double x, double y);
    void setLineCap(LineCap cap);
    void setLineWidth(double width);
    void setRGBStrokeColor(double r, double g, double b, double a);
    void setBlendMode(BlendMode mode);
    void strokePath();
    void flush();

    // Drawing used by the views.
    void saveState();
    void restoreState();
    void translate(double dx, double dy);
    void concat(const AffineTransform& t);
    void clipToRect(const Rect& r, double cornerRadius = 0);
    void fillRect(const Rect& r, const Color& c, double cornerRadius = 0);
    void strokeRect(const Rect& r, const Color& c, double lineWidth, double cornerRadius = 0);
    void fillEllipse(const Rect& r, const Color& c);
    void strokeLine(Point a, Point b, const Color& c, double width);
    void fillLinearGradient(const Rect& r, const Color& start, const Color& end, Point startPoint,
                            Point endPoint);
    void drawImage(const Image& image, const Rect& r, BlendMode mode, double alpha);
    void drawText(const std::string& text, const Rect& r, const Font& font, const Color& color,
                  TextAlignment alignment, int lines, bool centreVertically = true);
    void beginTransparencyLayer();
    void endTransparencyLayer(double alpha);

    // The bitmap so far, as an image.
    std::shared_ptr<Image> makeImage();
    _cairo* cairo() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Size size_;
};

// The platform's image-context functions: begin pushes a new bitmap context that
// becomes current; end pops it.
void GraphicsBeginImageContext(Size size);
GraphicsContext* GraphicsGetCurrentContext();
std::shared_ptr<Image> GraphicsGetImageFromCurrentImageContext();
void GraphicsEndImageContext();
// Makes an existing context current (and back), as drawing code of the views needs.
void GraphicsPushContext(GraphicsContext* context);
void GraphicsPopContext();

// The platform's context functions; each does nothing on no context.
void ContextMoveToPoint(GraphicsContext* c, double x, double y);
void ContextAddLineToPoint(GraphicsContext* c, double x, double y);
void ContextSetLineCap(GraphicsContext* c, LineCap cap);
void ContextSetLineWidth(GraphicsContext* c, double width);
void ContextSetRGBStrokeColor(GraphicsContext* c, double r, double g, double b, double a);
void ContextSetBlendMode(GraphicsContext* c, BlendMode mode);
void ContextStrokePath(GraphicsContext* c);
void ContextFlush(GraphicsContext* c);

} // namespace ui
