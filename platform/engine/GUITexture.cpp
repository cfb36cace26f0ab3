/*
 * Describes the texture's fields in a class table built on first use and computes its screen
 * rectangle.
 */
#include "engine/GUITexture.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {

const ClassInfo& GUITexture::Class() {
    static const ClassInfo info = ClassBuilder<GUITexture>("GUITexture")
                                      .base<GUIElement>()
                                      .field("texture", &GUITexture::texture)
                                      .field("pixelInset", &GUITexture::pixelInset)
                                      .build();
    return info;
}

// Only the local scale counts, not a parent's. Position and scale of 0.5 on an 800 by 600 screen
// give x 200, y 150, width 400 and height 300 before pixelInset is added.
Rect GUITexture::GetScreenRect(const Ref<Camera>&) const {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector3 p = transform()->position();
    const Vector3 s = transform()->localScale();
    return {p.x * w - s.x * w / 2 + pixelInset.x, p.y * h - s.y * h / 2 + pixelInset.y,
            s.x * w + pixelInset.width, s.y * h + pixelInset.height};
}

} // namespace engine
