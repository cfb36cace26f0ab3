#pragma once
// The drawing layer behind each view: corner radius, clipping, border, sublayers
// (drawn below the view's subviews) and animations by key.

#include "ui/BasicAnimation.h"
#include "ui/Color.h"
#include "ui/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class GraphicsContext;

class Layer {
public:
    Layer() = default;
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    static std::shared_ptr<Layer> layer() { return std::make_shared<Layer>(); }

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r) { cornerRadius_ = r; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool m) { masksToBounds_ = m; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w) { borderWidth_ = w; }
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& c) { borderColor_ = c; }
    // Frame of a sublayer in its owner's coordinates (a view's own layer follows the view).
    const Rect& frame() const { return frame_; }
    void setFrame(const Rect& f) { frame_ = f; }

    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    void addSublayer(std::shared_ptr<Layer> layer);
    void insertSublayerAtIndex(std::shared_ptr<Layer> layer, unsigned index);
    void removeFromSuperlayer();

    // Animations: adding under a key replaces the one there; finished ones drop out.
    void addAnimationForKey(std::shared_ptr<BasicAnimation> animation, const std::string& key);
    std::shared_ptr<BasicAnimation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();

    // Draws this sublayer's own content (nothing for a plain layer) in its frame.
    virtual void drawInContext(GraphicsContext& context) const;

private:
    struct Running {
        std::shared_ptr<BasicAnimation> animation;
        double start;
    };
    void prune() const;

    double cornerRadius_ = 0;
    bool masksToBounds_ = false;
    double borderWidth_ = 0;
    Color borderColor_ = Color::blackColor();
    Rect frame_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    Layer* superlayerRaw_ = nullptr;
    mutable std::vector<std::pair<std::string, Running>> animations_;
};

} // namespace ui
