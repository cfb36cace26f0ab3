#include "EmissionStopTimer.h"

#include "RandomHeadingMover.h"

#include "engine/ParticleSystem.h"
#include "engine/Time.h"

using namespace engine;

const ClassInfo& EmissionStopTimer::Class() {
    static const ClassInfo info = ClassBuilder<EmissionStopTimer>("EmissionStopTimer")
                                      .base<MonoBehaviour>()
                                      .field("StopDelay", &EmissionStopTimer::StopDelay)
                                      .requireComponent<ParticleSystem>()
                                      .build();
    return info;
}

void EmissionStopTimer::OnEnable() {
    RemainingTime = StopDelay;
}

void EmissionStopTimer::Update() {
    if (!(RemainingTime > 0))
        return;
    RemainingTime -= Time::deltaTime();
    if (RemainingTime > 0)
        return;
    GetComponent<ParticleSystem>()->Stop(true);
    if (auto mover = GetComponent<RandomHeadingMover>())
        mover->setEnabled(false);
}
