/*
 * Models the particles as a plain list of ages, with no positions or other per-particle state.
 * Play opens emission; simulate ages and expires the list, then appends new entries; Stop ends
 * emission and Clear empties the list, independently of each other. Frame steps enter through
 * simulateAll. Activation changes enter through the two static hooks, which walk the hierarchy
 * themselves and therefore call Play, Stop and Clear without children.
 */
#include "engine/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

const ClassInfo& ParticleSystem::Class() {
    static const ClassInfo info = ClassBuilder<ParticleSystem>("ParticleSystem")
                                      .base<Component>()
                                      .field("duration", &ParticleSystem::duration)
                                      .field("loop", &ParticleSystem::loop)
                                      .field("startLifetime", &ParticleSystem::startLifetime)
                                      .field("emissionRate", &ParticleSystem::emissionRate)
                                      .field("maxParticles", &ParticleSystem::maxParticles)
                                      .field("playOnAwake", &ParticleSystem::playOnAwake)
                                      .build();
    return info;
}

// This system comes first and is skipped in the search results, so no call handles it twice. The
// const_cast lets the const IsAlive share the list with the calls that change state.
std::vector<ParticleSystem*> ParticleSystem::withChildren(bool children) const {
    std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
    if (!children)
        return out;
    for (auto& s : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (s.get() != this)
            out.push_back(s.get());
    return out;
}

// A system that is already emitting is left alone, so repeated calls do not restart its cycle.
// Particles left from an earlier run stay.
void ParticleSystem::Play(bool children) {
    for (ParticleSystem* s : withChildren(children))
        if (!s->emitting_) {
            s->playing_ = s->emitting_ = true;
            s->cycleTime_ = 0;
            s->pendingEmission_ = 0;
        }
}

// Clears playing_ at once even if particles still live, whereas a system whose duration runs out
// keeps playing_ until its last particle is gone.
void ParticleSystem::Stop(bool children) {
    for (ParticleSystem* s : withChildren(children))
        s->playing_ = s->emitting_ = false;
}

void ParticleSystem::Clear(bool children) {
    for (ParticleSystem* s : withChildren(children))
        s->ages_.clear();
}

bool ParticleSystem::IsAlive(bool children) const {
    for (ParticleSystem* s : withChildren(children))
        if (s->emitting_ || !s->ages_.empty())
            return true;
    return false;
}

void ParticleSystem::simulate(float dt) {
    // Ageing comes before emission, so a particle added in this step starts at age 0 and first
    // ages in the next one.
    for (double& a : ages_)
        a += dt;
    std::erase_if(ages_, [this](double a) { return a + kClockTolerance >= startLifetime; });
    if (!emitting_) {
        if (ages_.empty())
            playing_ = false;
        return;
    }
    double emitFor = dt;
    bool cycleEnds = false;
    // The last step emits just for the time left: with duration 1, cycleTime_ 0.9 and dt 0.25,
    // emitFor is 0.1, giving 1 particle at a rate of 10 instead of 2.5.
    if (!loop && cycleTime_ + dt + kClockTolerance >= duration) {
        emitFor = std::max(0.0, duration - cycleTime_);
        cycleEnds = true;
    }
    // At a rate of 10 and dt 0.25 this reaches 2.5: 2 particles are due and 0.5 is kept, so the
    // next step reaches 3 and emits 3.
    pendingEmission_ += std::max(0.0f, emissionRate) * emitFor;
    // A sum of float steps may fall a hair short of a whole particle that is due.
    const double whole = std::floor(pendingEmission_ + 1e-6);
    // The tolerance can round up past the sum, which would leave a tiny negative remainder without
    // the max.
    pendingEmission_ = std::max(0.0, pendingEmission_ - whole);
    // Particles that find no room are dropped, not postponed: their share has already left
    // pendingEmission_.
    const int room = std::max(0, maxParticles - particleCount());
    const int n = static_cast<int>(std::min(whole, static_cast<double>(room)));
    ages_.insert(ages_.end(), static_cast<std::size_t>(n), 0.0);
    cycleTime_ += dt;
    // A zero duration must skip fmod, which would turn cycleTime_ into NaN.
    if (loop && duration > 0)
        cycleTime_ = std::fmod(cycleTime_, static_cast<double>(duration));
    if (cycleEnds)
        emitting_ = false;
}

void ParticleSystem::simulateAll(float dt) {
    for (auto& go : Engine::get().allObjects())
        if (go && go->activeInHierarchy())
            for (auto& s : go->GetComponents<ParticleSystem>())
                s->simulate(dt);
}

void ParticleSystem::objectActivated(const GameObject& root) {
    for (auto& s : root.GetComponentsInChildren<ParticleSystem>(false))
        if (s->playOnAwake)
            s->Play(false);
}

void ParticleSystem::objectDeactivated(const GameObject& root) {
    for (auto& s : root.GetComponentsInChildren<ParticleSystem>(true)) {
        s->Stop(false);
        s->Clear(false);
    }
}

} // namespace engine
