#pragma once

#include "engine/MonoBehaviour.h"

// Turns its object steadily about its local axes (40 degrees a second about up by default).
class SteadySpin : public engine::MonoBehaviour {
    ENGINE_CLASS(SteadySpin)

    engine::Vector3 RotationPerSecond{0, 40, 0};

    void Update() override;
};
