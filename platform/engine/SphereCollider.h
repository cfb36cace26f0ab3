/*
 * A sphere collider with a centre and radius in its transform's local space.
 */
#pragma once

#include "engine/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_CLASS(SphereCollider)

    Vector3 center;
    float radius = 0.5f;

protected:
    float intersect(const Ray& ray) const override;
};

} // namespace engine
