/*
 * Keeps the tree of sublayers and the animations running on each layer. Parents own their children
 * and children point back with a raw pointer, so both sides must change together. Finished
 * animations are dropped when the animations are next read.
 */
#include "ui/Layer.h"

#include "foundation/Clock.h"

#include <algorithm>

namespace ui {

Layer::~Layer() {
    // A sublayer held elsewhere can outlive this layer, so its back pointer must not be left
    // dangling.
    for (auto& s : sublayers_)
        s->superlayerRaw_ = nullptr;
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
    insertSublayerAtIndex(std::move(layer), unsigned(sublayers_.size()));
}

void Layer::insertSublayerAtIndex(std::shared_ptr<Layer> layer, unsigned index) {
    if (!layer || layer.get() == this)
        return;
    layer->removeFromSuperlayer();
    layer->superlayerRaw_ = this;
    // Clamped after the removal, which may have shortened this very list: re-adding the first of
    // three layers passes 3, finds two left and inserts at 2, the end.
    index = std::min<unsigned>(index, unsigned(sublayers_.size()));
    sublayers_.insert(sublayers_.begin() + index, std::move(layer));
}

void Layer::removeFromSuperlayer() {
    Layer* parent = superlayerRaw_;
    if (!parent)
        return;
    superlayerRaw_ = nullptr;
    auto& v = parent->sublayers_;
    auto it = std::find_if(v.begin(), v.end(), [this](const auto& l) { return l.get() == this; });
    if (it != v.end())
        v.erase(it); // may destroy this layer: nothing is touched afterwards
}

// Const because readers call it; animations_ is mutable for this.
void Layer::prune() const {
    double now = ns::Clock::now();
    std::erase_if(animations_,
                  [now](const auto& e) { return e.second.animation->endTime(e.second.start) <= now; });
}

void Layer::addAnimationForKey(std::shared_ptr<BasicAnimation> animation, const std::string& key) {
    if (!animation)
        return;
    // A replaced key moves to the end of animationKeys.
    removeAnimationForKey(key);
    // The platform copies the animation when it is added; later changes do not affect it.
    animations_.push_back({key, Running{std::make_shared<BasicAnimation>(*animation), ns::Clock::now()}});
}

std::shared_ptr<BasicAnimation> Layer::animationForKey(const std::string& key) const {
    prune();
    for (const auto& e : animations_)
        if (e.first == key)
            return e.second.animation;
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    prune();
    std::vector<std::string> keys;
    for (const auto& e : animations_)
        keys.push_back(e.first);
    return keys;
}

void Layer::removeAnimationForKey(const std::string& key) {
    std::erase_if(animations_, [&](const auto& e) { return e.first == key; });
}

void Layer::removeAllAnimations() {
    animations_.clear();
}

void Layer::drawInContext(GraphicsContext&) const {}

} // namespace ui
