/*
 * Fills the layer's frame with a gradient through one context call; a layer without colours draws
 * nothing.
 */
#include "ui/GradientLayer.h"

#include "ui/GraphicsContext.h"

namespace ui {

void GradientLayer::drawInContext(GraphicsContext& context) const {
    if (colors_.empty())
        return;
    const Color& first = colors_.front();
    const Color& last = colors_.back();
    context.fillLinearGradient(frame(), first, last, startPoint_, endPoint_);
}

} // namespace ui
