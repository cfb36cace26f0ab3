#pragma once

#include "engine/MonoBehaviour.h"

// Keeps its object's up axis pointing against the main camera's viewing direction.
class CameraFacingBillboard : public engine::MonoBehaviour {
    ENGINE_CLASS(CameraFacingBillboard)

    void Update() override;
};
