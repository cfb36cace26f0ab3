#pragma once

#include "engine/MonoBehaviour.h"

// Moves its object in its local space along a direction drawn at start (a random unit vector
// masked by AxisMask, plus BaseDirection), optionally drifting with the world's gravity.
class RandomDirectionMover : public engine::MonoBehaviour {
    ENGINE_CLASS(RandomDirectionMover)

    float Speed = 30;
    engine::Vector3 BaseDirection;
    engine::Vector3 AxisMask{0, 0, 1};
    bool UseGravity = false;
    engine::Vector3 Direction;

    void Start() override;
    void Update() override;
};
