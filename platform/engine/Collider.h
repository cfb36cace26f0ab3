#pragma once

#include "engine/Behaviour.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"

#include <limits>

namespace engine {

// A shape that rays can hit; enabled colliders on active objects take part.
class Collider : public Behaviour {
    ENGINE_CLASS(Collider)

    // Tests this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

protected:
    // The hit distance along the ray in world units, or a negative value for a miss.
    virtual float intersect(const Ray& ray) const = 0;
};

} // namespace engine
