#pragma once

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"

namespace engine::ngui {

// A drawable UI element with a colour.
class UIWidget : public MonoBehaviour {
    ENGINE_CLASS(UIWidget)

    Color color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }

private:
    Color color_ = Color::white();
};

} // namespace engine::ngui
