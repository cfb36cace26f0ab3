/*
 * Collects the particle systems on activation, empties them, and leaves the replay to a coroutine
 * that uses the same stored list.
 */
#include "ParticleRestartOnEnable.h"

using namespace engine;

const ClassInfo& ParticleRestartOnEnable::Class() {
    static const ClassInfo info =
        ClassBuilder<ParticleRestartOnEnable>("ParticleRestartOnEnable")
            .base<MonoBehaviour>()
            .coroutine("RestartParticlesRoutine", &ParticleRestartOnEnable::RestartParticlesRoutine)
            .build();
    return info;
}

void ParticleRestartOnEnable::OnEnable() {
    // The argument false leaves out inactive children, so they are neither cleared nor played.
    Systems = gameObject()->GetComponentsInChildren<ParticleSystem>(false);
    for (auto& s : Systems) {
        s->Stop(true);
        s->Clear(true);
    }
    StartCoroutine("RestartParticlesRoutine");
}

Coroutine ParticleRestartOnEnable::RestartParticlesRoutine() {
    // Lets one frame pass between clearing and playing.
    co_await NextFrame{};
    for (auto& s : Systems)
        if (s) // a system destroyed meanwhile is skipped
            s->Play(true);
}
