#pragma once

#include "engine/MonoBehaviour.h"

// Stops the emission of its object's particle system (children included) StopDelay seconds
// after each activation, and then halts a heading mover on the same object. A delay of 0 or
// less never stops it.
class EmissionStopTimer : public engine::MonoBehaviour {
    ENGINE_CLASS(EmissionStopTimer)

    float StopDelay = 2.5f;
    float RemainingTime = 0;

    void OnEnable() override;
    void Update() override;

private:
    // The countdown as it is kept (RemainingTime shows it): in double, like the engine's clock,
    // so that the stop falls on the frame StopDelay gives at any frame rate.
    double remaining_ = 0;
};
