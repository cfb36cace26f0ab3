/*
 * Turns a shape's hit distance into a filled-in hit record, so a concrete collider supplies only
 * intersect().
 */
#include "engine/Collider.h"

#include "engine/GameObject.h"

namespace engine {

const ClassInfo& Collider::Class() {
    static const ClassInfo info = ClassBuilder<Collider>("Collider").base<Behaviour>().build();
    return info;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!isActiveAndEnabled())
        return false;
    const float d = intersect(ray);
    if (d < 0 || d > maxDistance)
        return false;
    // Written only on success; after a miss, hit keeps its earlier contents.
    hit.point = ray.GetPoint(d);
    hit.distance = d;
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    return true;
}

} // namespace engine
