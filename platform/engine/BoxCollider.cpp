/*
 * Tests a ray against a box given by center and size in the transform's local space, returning a
 * world distance, or -1 for a miss.
 */
#include "engine/BoxCollider.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

const ClassInfo& BoxCollider::Class() {
    static const ClassInfo info = ClassBuilder<BoxCollider>("BoxCollider")
                                      .base<Collider>()
                                      .field("center", &BoxCollider::center)
                                      .field("size", &BoxCollider::size)
                                      .build();
    return info;
}

float BoxCollider::intersect(const Ray& ray) const {
    auto t = transform();
    // Slab test in the box's local space; the local ray parameter maps back to a world point.
    const Vector3 o = t->InverseTransformPoint(ray.origin);
    const Vector3 d = t->InverseTransformVector(ray.direction);
    const float lo[3] = {center.x - size.x / 2, center.y - size.y / 2, center.z - size.z / 2};
    const float hi[3] = {center.x + size.x / 2, center.y + size.y / 2, center.z + size.z / 2};
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    float tmin = 0, tmax = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces misses unless its origin already lies between them;
        // handling it here also avoids dividing by almost zero.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < lo[i] || os[i] > hi[i])
                return -1;
            continue;
        }
        float t1 = (lo[i] - os[i]) / ds[i], t2 = (hi[i] - os[i]) / ds[i];
        if (t1 > t2)
            std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax)
            return -1;
    }
    // tmin starts at 0, so a ray that begins inside the box hits at its own origin. On an axis
    // with faces at -1 and 1, origin -5 and direction 2 give t1 = 2 and t2 = 3.
    const Vector3 local = o + d * tmin;
    return Vector3::Distance(t->TransformPoint(local), ray.origin);
}

} // namespace engine
