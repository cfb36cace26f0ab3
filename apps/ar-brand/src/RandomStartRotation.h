#pragma once

#include "engine/MonoBehaviour.h"

// Gives its object a random world orientation at start, each Euler angle drawn between its
// bounds (by default only the heading, 0 to 360).
class RandomStartRotation : public engine::MonoBehaviour {
    ENGINE_CLASS(RandomStartRotation)

    engine::Vector3 MinEuler;
    engine::Vector3 MaxEuler{0, 360, 0};

    void Start() override;
};
