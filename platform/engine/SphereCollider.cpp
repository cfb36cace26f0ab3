/*
 * Describes the sphere collider to the class registry and tests rays against it in world space. A
 * negative distance means that the ray misses or the sphere lies behind it.
 */
#include "engine/SphereCollider.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

const ClassInfo& SphereCollider::Class() {
    static const ClassInfo info = ClassBuilder<SphereCollider>("SphereCollider")
                                      .base<Collider>()
                                      .field("center", &SphereCollider::center)
                                      .field("radius", &SphereCollider::radius)
                                      .build();
    return info;
}

float SphereCollider::intersect(const Ray& ray) const {
    auto t = transform();
    const Vector3 c = t->TransformPoint(center);
    const Vector3 s = t->lossyScale();
    // A sphere stays a sphere under uneven scale: the largest axis wins, so scale (1, 3, 2) turns
    // radius 0.5 into 1.5.
    const float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const Vector3 oc = ray.origin - c;
    // Solves the quadratic for a unit-length direction. From 5 units away, radius 0.5 gives b =
    // -5, cc = 24.75, disc = 0.25 and d = 4.5.
    const float b = Vector3::Dot(oc, ray.direction);
    const float cc = oc.sqrMagnitude() - r * r;
    const float disc = b * b - cc;
    if (disc < 0)
        return -1;
    const float root = std::sqrt(disc);
    float d = -b - root;
    if (d < 0)
        d = -b + root; // origin inside the sphere
    return d;
}

} // namespace engine
