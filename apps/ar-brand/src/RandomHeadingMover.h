#pragma once

#include "engine/MonoBehaviour.h"

// Gives its object random local Euler angles at start (masked by RotationMask: by default only
// the roll) and moves it along MoveDirection in its local space.
class RandomHeadingMover : public engine::MonoBehaviour {
    ENGINE_CLASS(RandomHeadingMover)

    float Speed = 30;
    engine::Vector3 RotationMask{0, 0, 1};
    engine::Vector3 MoveDirection{0, 0, 1};
    engine::Vector3 HeadingAngles;

    void Start() override;
    void Update() override;
};
