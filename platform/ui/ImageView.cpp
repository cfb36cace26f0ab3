/*
 * Places an image within a view's bounds by its content mode and draws it there. imageRect derives
 * the target rectangle from the bounds and the image's size, and drawRect hands it to the image;
 * without an image nothing is drawn.
 */
#include "ui/ImageView.h"

#include "ui/GraphicsContext.h"

#include <algorithm>

namespace ui {

ImageView::ImageView() {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame) : ImageView() {
    setFrame(frame);
}

ImageView::ImageView(std::shared_ptr<Image> image) : ImageView() {
    // The size is read before the move below empties the parameter.
    if (image)
        setFrame(Rect(Point{}, image->size()));
    image_ = std::move(image);
}

Rect ImageView::imageRect() const {
    Rect b = bounds();
    if (!image_)
        return b;
    Size s = image_->size();
    // An empty image would make the scale divisions below divide by zero.
    if (s.width <= 0 || s.height <= 0)
        return b;
    switch (contentMode()) {
    case ViewContentMode::ScaleToFill:
        return b;
    case ViewContentMode::ScaleAspectFit:
    case ViewContentMode::ScaleAspectFill: {
        double sx = b.width() / s.width, sy = b.height() / s.height;
        // A 200 × 100 image in 100 × 100 bounds has sx 0.5 and sy 1: fit gives 100 × 50, fill 200
        // × 100, reaching 50 past each side.
        double k = contentMode() == ViewContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        double w = s.width * k, h = s.height * k;
        return Rect(b.midX() - w / 2, b.midY() - h / 2, w, h);
    }
    case ViewContentMode::Center:
        return Rect(b.midX() - s.width / 2, b.midY() - s.height / 2, s.width, s.height);
    case ViewContentMode::Top:
        return Rect(b.midX() - s.width / 2, b.minY(), s.width, s.height);
    case ViewContentMode::Bottom:
        return Rect(b.midX() - s.width / 2, b.maxY() - s.height, s.width, s.height);
    case ViewContentMode::Left:
        return Rect(b.minX(), b.midY() - s.height / 2, s.width, s.height);
    case ViewContentMode::Right:
        return Rect(b.maxX() - s.width, b.midY() - s.height / 2, s.width, s.height);
    }
    return b;
}

void ImageView::drawRect(const Rect&) {
    if (image_)
        image_->drawInRect(imageRect());
}

} // namespace ui
