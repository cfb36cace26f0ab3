/*
 * Polls the particle system from a coroutine that is started again on every activation.
 */
#include "ParticleLifetimeWatcher.h"

#include "engine/ParticleSystem.h"

using namespace engine;

const ClassInfo& ParticleLifetimeWatcher::Class() {
    static const ClassInfo info =
        ClassBuilder<ParticleLifetimeWatcher>("ParticleLifetimeWatcher")
            .base<MonoBehaviour>()
            .field("DeactivateInsteadOfDestroy", &ParticleLifetimeWatcher::DeactivateInsteadOfDestroy)
            .coroutine("WatchParticlesRoutine", &ParticleLifetimeWatcher::WatchParticlesRoutine)
            .requireComponent<ParticleSystem>()
            .build();
    return info;
}

void ParticleLifetimeWatcher::OnEnable() {
    StartCoroutine("WatchParticlesRoutine");
}

Coroutine ParticleLifetimeWatcher::WatchParticlesRoutine() {
    // Waits before the first check, so a system that has only just been enabled gets half a second
    // to emit. The end is therefore noticed up to about half a second late.
    do
        co_await WaitForSeconds{kCheckSeconds};
    while (GetComponent<ParticleSystem>()->IsAlive(true));
    if (DeactivateInsteadOfDestroy)
        gameObject()->SetActive(false);
    else
        Object::Destroy(gameObject());
}
