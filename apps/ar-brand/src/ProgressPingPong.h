#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/ngui/UIProgressBar.h"

// Animates a progress bar by itself: bouncing between 0.1 and 0.9, or filling and starting
// again from empty.
class ProgressPingPong : public engine::MonoBehaviour {
    ENGINE_CLASS(ProgressPingPong)

    float FillSpeed = 1.0f;
    bool PingPongMode = true;
    float FillDirection = 1.0f;
    engine::Ref<engine::ngui::UIProgressBar> ProgressBar;

    void Start() override;
    void Update() override;
};
