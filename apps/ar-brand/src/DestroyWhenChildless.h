#pragma once

#include "engine/MonoBehaviour.h"

// Destroys its object in the first frame in which it has no children left.
class DestroyWhenChildless : public engine::MonoBehaviour {
    ENGINE_CLASS(DestroyWhenChildless)

    void Update() override;
};
