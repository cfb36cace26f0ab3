#pragma once

#include "engine/Component.h"

#include <vector>

namespace engine {

// A particle emitter simulated without randomness: while emitting it adds emissionRate particles
// a second (carrying fractions over from frame to frame) up to maxParticles, and each particle
// lives startLifetime seconds. A system that does not loop emits for duration seconds after Play.
// The engine advances every system on an active object once a frame, after Update; deactivating
// its object stops and clears it, and activating it plays it again when playOnAwake is set.
class ParticleSystem : public Component {
    ENGINE_CLASS(ParticleSystem)

    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    float emissionRate = 10.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;

    // With withChildren, each call also reaches every particle system below this object.
    void Play(bool withChildren = true);
    // Emission ends; living particles finish their lives.
    void Stop(bool withChildren = true);
    // Removes every living particle.
    void Clear(bool withChildren = true);
    // Emitting, or with living particles.
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(ages_.size()); }

    // Frame loop only: one frame's step of every system on an active object; what activating or
    // deactivating an object does to the systems on it and below it.
    static void simulateAll(float dt);
    static void objectActivated(const GameObject& root);
    static void objectDeactivated(const GameObject& root);
    void simulate(float dt);

private:
    std::vector<ParticleSystem*> withChildren(bool children) const;

    bool playing_ = false;
    bool emitting_ = false;
    // Kept in double, like the engine's clock, so lifetimes and cycles end on the frame their
    // length gives.
    double cycleTime_ = 0;
    double pendingEmission_ = 0;
    std::vector<double> ages_;
};

} // namespace engine
