/*
 * Rotates the object every frame in proportion to the frame time.
 */
#include "SteadySpin.h"

#include "engine/Time.h"

using namespace engine;

const ClassInfo& SteadySpin::Class() {
    static const ClassInfo info = ClassBuilder<SteadySpin>("SteadySpin")
                                      .base<MonoBehaviour>()
                                      .field("RotationPerSecond", &SteadySpin::RotationPerSecond)
                                      .build();
    return info;
}

void SteadySpin::Update() {
    // At 30 frames a second, 40 degrees a second gives about 1.33 degrees per frame.
    transform()->Rotate(RotationPerSecond * Time::deltaTime(), Space::Self);
}
