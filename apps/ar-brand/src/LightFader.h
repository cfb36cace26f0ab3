#pragma once

#include "engine/MonoBehaviour.h"

// Fades the light on its object from its first intensity towards TargetIntensity over
// FadeSeconds, after StartDelay seconds with the light off, from each activation; then destroys
// the object when DestroyWhenFaded is set. A fade time that is not a positive number acts as 0:
// the fade is over at once.
class LightFader : public engine::MonoBehaviour {
    ENGINE_CLASS(LightFader)

    float FadeSeconds = 1.0f;
    float StartDelay = 0;
    float TargetIntensity = 0;
    bool DestroyWhenFaded = false;
    float BaseIntensity = 0;
    float Elapsed = 0;
    float DelayRemaining = 0;

    void Start() override;
    void OnEnable() override;
    void Update() override;
};
