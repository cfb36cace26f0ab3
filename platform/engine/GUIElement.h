#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Rect.h"

namespace engine {

class Camera;

// A screen element (screen text, screen texture): placed by its object's position read as
// viewport coordinates (0..1 across the camera's screen) and by its own pixel offsets.
class GUIElement : public Behaviour {
    ENGINE_CLASS(GUIElement)

    Color color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    // Its rectangle on the screen, in pixels (origin bottom left), as that camera shows it.
    virtual Rect GetScreenRect(const Ref<Camera>& camera) const = 0;
    bool HitTest(const Vector3& screen, const Ref<Camera>& camera) const {
        return GetScreenRect(camera).Contains(screen);
    }

protected:
    Color color_{0.5f, 0.5f, 0.5f, 0.5f};
};

} // namespace engine
