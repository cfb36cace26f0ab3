#pragma once

#include "engine/MonoBehaviour.h"

// Ends its effect once the particle system on its object, children included, has nothing
// alive: checks every half second from each activation, then destroys the object (or only
// deactivates it, as pooled copies do).
class ParticleLifetimeWatcher : public engine::MonoBehaviour {
    ENGINE_CLASS(ParticleLifetimeWatcher)

    bool DeactivateInsteadOfDestroy = false;

    void OnEnable() override;
    engine::Coroutine WatchParticlesRoutine();

    static constexpr float kCheckSeconds = 0.5f;
};
