/*
 * A box collider aligned to its transform's local axes, one unit in size by default.
 */
#pragma once

#include "engine/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_CLASS(BoxCollider)

    Vector3 center;
    Vector3 size = Vector3::one();

protected:
    float intersect(const Ray& ray) const override;
};

} // namespace engine
