#pragma once

#include "engine/Ray.h"
#include "engine/RaycastHit.h"

#include <limits>

namespace engine {

struct Physics {
    // The nearest hit of all enabled colliders on active objects.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
    static Vector3 gravity();
    static void setGravity(const Vector3& g);
};

} // namespace engine
