#include "engine/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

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

std::vector<ParticleSystem*> ParticleSystem::withChildren(bool children) const {
    std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
    if (!children)
        return out;
    for (auto& s : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (s.get() != this)
            out.push_back(s.get());
    return out;
}

void ParticleSystem::Play(bool children) {
    for (ParticleSystem* s : withChildren(children))
        if (!s->emitting_) {
            s->playing_ = s->emitting_ = true;
            s->cycleTime_ = 0;
            s->pendingEmission_ = 0;
        }
}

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
    for (float& a : ages_)
        a += dt;
    std::erase_if(ages_, [this](float a) { return a >= startLifetime; });
    if (!emitting_) {
        if (ages_.empty())
            playing_ = false;
        return;
    }
    float emitFor = dt;
    bool cycleEnds = false;
    if (!loop && cycleTime_ + dt >= duration) {
        emitFor = std::max(0.0f, duration - cycleTime_);
        cycleEnds = true;
    }
    pendingEmission_ += std::max(0.0f, emissionRate) * emitFor;
    const float whole = std::floor(pendingEmission_);
    pendingEmission_ -= whole;
    const int room = std::max(0, maxParticles - particleCount());
    const int n = static_cast<int>(std::min(whole, static_cast<float>(room)));
    ages_.insert(ages_.end(), static_cast<std::size_t>(n), 0.0f);
    cycleTime_ += dt;
    if (loop && duration > 0)
        cycleTime_ = std::fmod(cycleTime_, duration);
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
