/*
 * Rotates the object every frame by its per-second rotation times the frame's duration, in the
 * chosen space.
 */
#include "ConstantRotator.h"

#include "engine/Time.h"

using namespace engine;

const ClassInfo& ConstantRotator::Class() {
    static const ClassInfo info = ClassBuilder<ConstantRotator>("ConstantRotator")
                                      .base<MonoBehaviour>()
                                      .field("RotationPerSecond", &ConstantRotator::RotationPerSecond)
                                      .field("RotationSpace", &ConstantRotator::RotationSpace)
                                      .build();
    return info;
}

void ConstantRotator::Update() {
    // A component of 90 and a frame of 0.02 seconds give a turn of 1.8 degrees.
    transform()->Rotate(RotationPerSecond * Time::deltaTime(), RotationSpace);
}
