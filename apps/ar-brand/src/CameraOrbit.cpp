/*
 * Moves the object around Target every frame by an angle scaled with the frame's duration, so the
 * pace does not depend on the frame rate.
 */
#include "CameraOrbit.h"

#include "engine/Time.h"

using namespace engine;

bool CameraOrbit::OrbitEnabled = true;

const ClassInfo& CameraOrbit::Class() {
    static const ClassInfo info = ClassBuilder<CameraOrbit>("CameraOrbit")
                                      .base<MonoBehaviour>()
                                      .field("Speed", &CameraOrbit::Speed)
                                      .field("Target", &CameraOrbit::Target)
                                      .build();
    return info;
}

void CameraOrbit::Update() {
    if (!OrbitEnabled || !Target)
        return;
    // At the default speed of 30, a frame of 0.1 seconds turns it by 3 degrees.
    transform()->RotateAround(Target->position(), Vector3::up(), Speed * Time::deltaTime());
}
