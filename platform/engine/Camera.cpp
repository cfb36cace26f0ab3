/*
 * Finds the main camera and converts between screen pixels and world space. Both conversions use
 * tanHalf, half the view's height at depth 1, widened by the aspect ratio for x, so a change to
 * one needs the matching change in the other.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"

#include <cmath>

namespace engine {

const ClassInfo& Camera::Class() {
    static const ClassInfo info = ClassBuilder<Camera>("Camera")
                                      .base<Behaviour>()
                                      .field("fieldOfView", &Camera::fieldOfView)
                                      .field("nearClipPlane", &Camera::nearClipPlane)
                                      .field("farClipPlane", &Camera::farClipPlane)
                                      .build();
    return info;
}

Ref<Camera> Camera::main() {
    for (auto& go : Engine::get().allObjects())
        if (go->activeInHierarchy() && go->CompareTag("MainCamera"))
            for (auto& c : go->GetComponents<Camera>())
                if (c->enabled())
                    return c;
    return {};
}

Ray Camera::ScreenPointToRay(const Vector3& p) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Pixels map to -1..1 and then to a point at depth 1: on a screen 800 wide, x = 600 gives 0.5.
    // As local z is 1, dir * nearClipPlane ends on the near plane.
    const Vector3 local{(2 * p.x / w - 1) * tanHalf * (w / h), (2 * p.y / h - 1) * tanHalf, 1.0f};
    auto t = transform();
    const Vector3 dir = t->rotation() * local;
    return Ray(t->position() + dir * nearClipPlane, dir);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    auto t = transform();
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    // A point level with the camera has no projection, so the screen's centre with depth 0 is
    // returned.
    if (std::fabs(local.z) < 1e-6f)
        return {w / 2, h / 2, 0};
    const float nx = local.x / (local.z * tanHalf * (w / h));
    const float ny = local.y / (local.z * tanHalf);
    return {(nx + 1) * 0.5f * w, (ny + 1) * 0.5f * h, local.z};
}

} // namespace engine
