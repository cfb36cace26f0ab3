/*
 * Describes the text's fields in a class table built on first use and computes its screen
 * rectangle.
 */
#include "engine/GUIText.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {

const ClassInfo& GUIText::Class() {
    static const ClassInfo info = ClassBuilder<GUIText>("GUIText")
                                      .base<GUIElement>()
                                      .field("text", &GUIText::text_)
                                      .field("pixelOffset", &GUIText::pixelOffset)
                                      .field("fontSize", &GUIText::fontSize)
                                      .build();
    return info;
}

// The camera is not used. At position (0.5, 0.5) on an 800 by 600 screen, four characters of size
// 16 without offset give x 400, y 300, width 32 and height 16.
Rect GUIText::GetScreenRect(const Ref<Camera>&) const {
    const Vector3 p = transform()->position();
    const auto size = static_cast<float>(fontSize);
    return {p.x * static_cast<float>(Screen::width()) + pixelOffset.x,
            p.y * static_cast<float>(Screen::height()) + pixelOffset.y,
            static_cast<float>(text_.size()) * size / 2, size};
}

} // namespace engine
