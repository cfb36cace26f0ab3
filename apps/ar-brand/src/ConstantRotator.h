#pragma once

#include "engine/MonoBehaviour.h"

// Turns its object steadily about its own or the world's axes.
class ConstantRotator : public engine::MonoBehaviour {
    ENGINE_CLASS(ConstantRotator)

    engine::Vector3 RotationPerSecond;
    engine::Space RotationSpace = engine::Space::Self;

    void Update() override;
};
