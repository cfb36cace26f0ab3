/*
 * Carries the result of one ray hit without keeping its collider alive.
 */
#pragma once

#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point;
    float distance = 0;
    Ref<Collider> collider;
};

} // namespace engine
