#pragma once
// A sublayer filled with a linear gradient between two or more colours.

#include "ui/Layer.h"

#include <vector>

namespace ui {

class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> layer() { return std::make_shared<GradientLayer>(); }

    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    // Unit points of the layer: (0.5, 0) top centre to (0.5, 1) bottom centre by default.
    Point startPoint() const { return startPoint_; }
    void setStartPoint(Point p) { startPoint_ = p; }
    Point endPoint() const { return endPoint_; }
    void setEndPoint(Point p) { endPoint_ = p; }

    void drawInContext(GraphicsContext& context) const override;

private:
    std::vector<Color> colors_;
    Point startPoint_{0.5, 0};
    Point endPoint_{0.5, 1};
};

} // namespace ui
