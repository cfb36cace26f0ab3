#pragma once

#include "engine/Behaviour.h"
#include "engine/Ray.h"

namespace engine {

// A perspective camera looking along its transform's forward axis.
class Camera : public Behaviour {
    ENGINE_CLASS(Camera)

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first enabled camera tagged "MainCamera" on an active object, or none.
    static Ref<Camera> main();
    // A ray from the near plane through a screen point (pixels, origin bottom left).
    Ray ScreenPointToRay(const Vector3& screen) const;
    // The screen point (pixels) of a world point; z is the depth in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
};

} // namespace engine
