/*
 * Counts down in Update from the delay that OnEnable loads, so switching the object off and on
 * starts the full delay again. Once the time is up, the particle system is stopped before the
 * mover is disabled.
 */
#include "EmissionStopTimer.h"

#include "RandomHeadingMover.h"

#include "engine/ParticleSystem.h"
#include "engine/Time.h"

#include <algorithm>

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
    remaining_ = StopDelay;
}

void EmissionStopTimer::Update() {
    if (!(remaining_ > 0))
        return;
    remaining_ -= Time::deltaTime();
    RemainingTime = static_cast<float>(remaining_);
    if (remaining_ > kClockTolerance)
        return;
    // The tolerance can end the countdown with a little time left; setting it to 0 or below makes
    // the guard at the top hold, so the stop happens once per activation.
    remaining_ = RemainingTime = std::min(RemainingTime, 0.0f);
    GetComponent<ParticleSystem>()->Stop(true);
    if (auto mover = GetComponent<RandomHeadingMover>())
        mover->setEnabled(false);
}
