#pragma once

#include "KestovaTest.h"

#include "CameraOrbit.h"
#include "EffectObjectPool.h"

#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#include <fstream>
#include <nlohmann/json.hpp>

// The effect scripts' fixture: the build's own texts, fixed ticks of 1/32 s (they add up
// exactly in binary), a seeded random source and the scripts' statics reset.
class EffectsTest : public KestovaTest {
public:
    static constexpr float kTick = 1.0f / 32.0f;

    void SetUp() override {
        KestovaTest::SetUp();
        std::ifstream in(std::string(KESTOVA_BUILD_DIR) + "/build.json");
        const auto build = nlohmann::json::parse(in);
        for (const auto& [k, v] : build.at("texts").items())
            engine::BuildData::setText(k, v.get<std::string>());
        engine::Screen::SetResolution(1024, 768);
        engine::Random::InitState(11);
        CameraOrbit::OrbitEnabled = true;
        EffectObjectPool::Instance = {};
    }

protected:
    // A display's real frame rate (1/30 s does not add up exactly in binary, unlike kTick).
    static constexpr float kDisplayTick = 1.0f / 30.0f;

    static void ticks(int n, float dt = kTick) {
        for (int i = 0; i < n; ++i)
            engine::Engine::get().tick(dt);
    }
    // Ticks until the condition holds (at most limit ticks); the number of ticks run.
    template <class F> static int ticksUntil(F done, int limit = 2000, float dt = kTick) {
        int n = 0;
        while (!done() && n < limit) {
            engine::Engine::get().tick(dt);
            ++n;
        }
        return n;
    }

public:
    // A particle system emitting one particle a tick, each living `lifeTicks` ticks.
    static engine::Ref<engine::ParticleSystem> particles(const engine::Ref<engine::GameObject>& go, bool loop,
                                                         int lifeTicks = 8, float duration = 0.5f) {
        auto ps = go->GetComponent<engine::ParticleSystem>();
        if (!ps)
            ps = go->AddComponent<engine::ParticleSystem>();
        ps->loop = loop;
        ps->duration = duration;
        ps->emissionRate = 32;
        ps->startLifetime = static_cast<float>(lifeTicks) * kTick;
        ps->Play(false);
        return ps;
    }
};
