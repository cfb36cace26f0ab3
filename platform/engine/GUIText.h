#pragma once

#include "engine/GUIElement.h"

#include <string>

namespace engine {

// A text drawn on the screen at its object's viewport position plus pixelOffset. Its colour
// starts white; its rectangle is estimated from the text's length (half the font size a
// character) as nothing is really drawn.
class GUIText : public GUIElement {
    ENGINE_CLASS(GUIText)

    GUIText() { color_ = Color::white(); }

    const std::string& text() const { return text_; }
    void setText(const std::string& t) { text_ = t; }
    Vector2 pixelOffset;
    int fontSize = 16;

    Rect GetScreenRect(const Ref<Camera>& camera) const override;

private:
    std::string text_;
};

} // namespace engine
