/*
 * Keeps gravity as program-wide state and answers ray queries by asking the colliders of active
 * objects one by one and keeping the closest hit.
 */
#include "engine/Physics.h"

#include "engine/Collider.h"
#include "engine/Engine.h"

namespace engine {

namespace {
Vector3 g{0, -9.81f, 0};
}

Vector3 Physics::gravity() {
    return g;
}
void Physics::setGravity(const Vector3& v) {
    g = v;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool any = false;
    for (auto& go : Engine::get().allObjects()) {
        if (!go->activeInHierarchy())
            continue;
        for (auto& c : go->GetComponents<Collider>()) {
            RaycastHit h;
            // The strict comparison keeps the first of equally near hits; without a hit, the
            // caller's value stays untouched.
            if (c->Raycast(ray, h, maxDistance) && (!any || h.distance < hit.distance)) {
                hit = h;
                any = true;
            }
        }
    }
    return any;
}

} // namespace engine
