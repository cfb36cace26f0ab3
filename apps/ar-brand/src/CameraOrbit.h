#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"

// Circles its object (a camera) around Target about the world's up axis while the program-wide
// OrbitEnabled is set. Without a target it stays where it is.
class CameraOrbit : public engine::MonoBehaviour {
    ENGINE_CLASS(CameraOrbit)

    float Speed = 30; // degrees a second
    engine::Ref<engine::Transform> Target;

    // One switch for every orbit of the run; the effect browsers flip it.
    static bool OrbitEnabled;

    void Update() override;
};
