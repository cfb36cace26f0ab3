/*
 * Draws three independent angles once at start and sets them as the world rotation, replacing
 * whatever rotation the object had.
 */
#include "RandomStartRotation.h"

#include "engine/Random.h"

using namespace engine;

const ClassInfo& RandomStartRotation::Class() {
    static const ClassInfo info = ClassBuilder<RandomStartRotation>("RandomStartRotation")
                                      .base<MonoBehaviour>()
                                      .field("MinEuler", &RandomStartRotation::MinEuler)
                                      .field("MaxEuler", &RandomStartRotation::MaxEuler)
                                      .build();
    return info;
}

void RandomStartRotation::Start() {
    // Equal bounds pin an axis: 10 and 10 give 10, while 0 and 360 allow a full turn.
    const float x = Random::Range(MinEuler.x, MaxEuler.x);
    const float y = Random::Range(MinEuler.y, MaxEuler.y);
    const float z = Random::Range(MinEuler.z, MaxEuler.z);
    transform()->setEulerAngles({x, y, z});
}
