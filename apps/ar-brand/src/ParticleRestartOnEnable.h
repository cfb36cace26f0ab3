#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/ParticleSystem.h"

#include <vector>

// Restarts every particle system on its object and its active children from scratch on each
// activation: stopped and cleared at once, played again the next frame.
class ParticleRestartOnEnable : public engine::MonoBehaviour {
    ENGINE_CLASS(ParticleRestartOnEnable)

    std::vector<engine::Ref<engine::ParticleSystem>> Systems;

    void OnEnable() override;
    engine::Coroutine RestartParticlesRoutine();
};
