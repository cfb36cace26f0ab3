// The particle effect components on fixed ticks: when effects stop, end and restart, the light
// fade's curve, and the movers' and rotators' angles and positions with a seeded random source.
#include "EffectsFixture.h"

#include "ConstantRotator.h"
#include "DestroyWhenChildless.h"
#include "EmissionStopTimer.h"
#include "InspectorEditingLock.h"
#include "LightFader.h"
#include "ParticleLifetimeWatcher.h"
#include "ParticleRestartOnEnable.h"
#include "RandomDirectionMover.h"
#include "RandomHeadingMover.h"
#include "RandomStartRotation.h"
#include "SteadySpin.h"

#include "engine/Light.h"
#include "engine/Physics.h"

#include <cmath>
#include <limits>

using namespace engine;

namespace {
// A looping effect (one particle a tick, 8 ticks of life) that stops after 2.5 s (80 ticks) and
// ends itself; the watcher looks every 0.5 s (16 ticks).
struct LoopingEffect {
    Ref<GameObject> go;
    Ref<ParticleSystem> ps;
    Ref<RandomHeadingMover> mover;
};
LoopingEffect loopingEffect(bool deactivate) {
    auto go = GameObject::Create("Fountain");
    auto ps = EffectsTest::particles(go, true);
    auto mover = go->AddComponent<RandomHeadingMover>();
    go->AddComponent<EmissionStopTimer>();
    go->AddComponent<ParticleLifetimeWatcher>()->DeactivateInsteadOfDestroy = deactivate;
    return {go, ps, mover};
}
} // namespace

TEST_F(EffectsTest, LoopingEffectStopsAtItsDelayAndEndsAtTheFirstCheckAfterItsLastParticle) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivating" : "destroying");
        Engine::get().reset();
        auto e = loopingEffect(deactivate);
        ticks(79);
        EXPECT_TRUE(e.ps->isEmitting());
        EXPECT_TRUE(e.mover->enabled());
        ticks(1); // 2.5 s
        EXPECT_FALSE(e.ps->isEmitting());
        EXPECT_FALSE(e.mover->enabled()); // it stops travelling with its emission
        const float z = e.go->transform()->position().z;
        ticks(7); // the last particle (tick 79) dies at tick 87; the check after it is at tick 96
        EXPECT_EQ(e.go->transform()->position().z, z);
        ticks(8);
        ASSERT_TRUE(e.go);
        EXPECT_TRUE(e.go->activeSelf());
        ticks(1);
        if (!deactivate) {
            EXPECT_FALSE(e.go);
            continue;
        }
        ASSERT_TRUE(e.go);
        EXPECT_FALSE(e.go->activeSelf());
        // Reactivated (as the pool does): the timer is armed again and the watch starts afresh,
        // but the mover stays off.
        e.go->SetActive(true);
        EXPECT_EQ(e.go->GetComponent<EmissionStopTimer>()->RemainingTime, 2.5f);
        ticks(80);
        EXPECT_FALSE(e.ps->isEmitting());
        EXPECT_FALSE(e.mover->enabled());
        ticks(16);
        EXPECT_FALSE(e.go->activeSelf());
    }
}

TEST_F(EffectsTest, AtThirtyFramesASecondTheStopAndEveryCheckFallOnTheirFrame) {
    // 2.5 s is 75 frames; particles of 1 s live 30 frames; the watcher looks every 15 frames.
    auto go = GameObject::Create("Fountain");
    auto ps = particles(go, true);
    ps->startLifetime = 1.0f;
    go->AddComponent<EmissionStopTimer>();
    go->AddComponent<ParticleLifetimeWatcher>();
    EXPECT_EQ(ticksUntil([&] { return !ps->isEmitting(); }, 200, kDisplayTick), 75);
    // The last particle, born at frame 74, dies at frame 104: the check at frame 105 (3.5 s)
    // ends the effect, not one that has drifted a frame per wait behind it.
    EXPECT_EQ(ticksUntil([&] { return !go; }, 200, kDisplayTick), 105 - 75);
}

TEST_F(EffectsTest, ARequiredParticleSystemStaysWhileItsWatcherNeedsIt) {
    auto go = GameObject::Create("Fountain");
    auto ps = particles(go, false, 8, 0.25f);
    auto watcher = go->AddComponent<ParticleLifetimeWatcher>();
    LogCapture log;
    Object::Destroy(ps);
    ticks(1);
    ASSERT_TRUE(ps); // refused, with the engine's error
    EXPECT_EQ(log.count(LogType::Error), 1u);
    EXPECT_TRUE(log.contains("Can't remove ParticleSystem because ParticleLifetimeWatcher depends on it"));
    ticksUntil([&] { return !go; }, 64); // so the effect still ends
    EXPECT_FALSE(go);
    EXPECT_EQ(log.count(LogType::Exception), 0u);

    // Without the component that needs it, or beside a second system, it can go.
    auto other = GameObject::Create("Other");
    auto first = other->AddComponent<ParticleSystem>();
    auto needy = other->AddComponent<ParticleLifetimeWatcher>();
    auto second = other->AddComponent<ParticleSystem>();
    Object::Destroy(first);
    ticks(1);
    EXPECT_FALSE(first);
    Object::Destroy(needy);
    Object::Destroy(second);
    ticks(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(log.count(LogType::Error), 1u);
}

TEST_F(EffectsTest, StopDelayOfZeroOrLessNeverStopsAndADeadSystemIsStillWatchedHalfASecond) {
    for (float delay : {0.0f, -1.0f}) {
        auto go = GameObject::Create("Endless");
        go->SetActive(false); // settings apply before the first enable
        go->AddComponent<EmissionStopTimer>()->StopDelay = delay;
        go->SetActive(true);
        auto ps = particles(go, true);
        ticks(200);
        EXPECT_TRUE(ps->isEmitting()) << delay;
    }
    auto go = GameObject::Create("Dead");
    auto ps = go->AddComponent<ParticleSystem>();
    ps->Stop();
    go->AddComponent<ParticleLifetimeWatcher>();
    ticks(15);
    EXPECT_TRUE(go);
    ticks(1);
    EXPECT_FALSE(go);
}

TEST_F(EffectsTest, LightFadesLinearlyAndIsDestroyedTheFrameAfterItsLastStep) {
    auto go = GameObject::Create("Flash");
    auto light = go->AddComponent<Light>();
    light->setIntensity(2);
    auto fader = go->AddComponent<LightFader>();
    fader->DestroyWhenFaded = true;
    for (int k = 1; k <= 32; ++k) {
        ticks(1);
        EXPECT_FLOAT_EQ(light->intensity(), 2.0f * (1.0f - static_cast<float>(k - 1) / 32.0f)) << k;
    }
    EXPECT_FLOAT_EQ(light->intensity(), 0.0625f); // the last value written, not the target
    ASSERT_TRUE(go);
    ticks(1);
    EXPECT_FALSE(go);
}

TEST_F(EffectsTest, LightDelayKeepsItOffThenTheFadeStartsAndARestartKeepsTheFirstIntensity) {
    auto go = GameObject::Create("Delayed");
    go->SetActive(false);
    auto light = go->AddComponent<Light>();
    light->setIntensity(2);
    auto fader = go->AddComponent<LightFader>();
    fader->StartDelay = 0.25f;
    go->SetActive(true);
    EXPECT_FALSE(light->enabled());
    ticks(7);
    EXPECT_FALSE(light->enabled());
    ticks(1);
    EXPECT_TRUE(light->enabled());
    EXPECT_FLOAT_EQ(light->intensity(), 2); // the frame that ends the delay does nothing else
    ticks(17);
    EXPECT_FLOAT_EQ(light->intensity(), 1);
    go->SetActive(false);
    light->setIntensity(5);
    go->SetActive(true); // a new delay and a new fade from the intensity read at the first start
    EXPECT_FALSE(light->enabled());
    ticks(9);
    EXPECT_TRUE(light->enabled());
    EXPECT_FLOAT_EQ(light->intensity(), 2);
    EXPECT_EQ(fader->BaseIntensity, 2);
}

TEST_F(EffectsTest, FadeTimesThatAreNotPositiveFollowTheFadeFormula) {
    // t = Elapsed / FadeSeconds: 0 and NaN give t not a number (done at once, no fading); a
    // negative or infinite time keeps t below 1, so the light stays at its base and lives on.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float seconds;
        bool destroyed;
    };
    for (const Case c : {Case{0.0f, true}, Case{nan, true}, Case{-1.0f, false}, Case{inf, false}}) {
        SCOPED_TRACE(c.seconds);
        auto go = GameObject::Create("Flash");
        auto light = go->AddComponent<Light>();
        light->setIntensity(2);
        auto fader = go->AddComponent<LightFader>();
        fader->TargetIntensity = 0.5f;
        fader->FadeSeconds = c.seconds;
        fader->DestroyWhenFaded = true;
        ticks(40);
        EXPECT_EQ(static_cast<bool>(go), !c.destroyed);
        if (!c.destroyed) {
            EXPECT_FLOAT_EQ(light->intensity(), 2);
            EXPECT_GT(fader->Elapsed, 1.0f); // the fade runs, it only never moves the light
        }
    }
}

TEST_F(EffectsTest, RestartOnEnableClearsAtOnceAndPlaysTheNextFrame) {
    auto go = GameObject::Create("Fountain");
    auto ps = particles(go, true);
    auto child = particles(make("Spray", go), true);
    auto hidden = make("Hidden", go);
    hidden->SetActive(false);
    particles(hidden, true);
    auto restart = go->AddComponent<ParticleRestartOnEnable>();
    ticks(5);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(restart->Systems.size(), 2u); // the inactive child is not collected
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(child->isEmitting());
    ticks(1); // the restart runs after this frame's particle step
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_TRUE(child->isEmitting());
    EXPECT_EQ(ps->particleCount(), 0);
    ticks(1);
    EXPECT_EQ(ps->particleCount(), 1);

    // A system destroyed before the restart frame is skipped.
    LogCapture log;
    go->SetActive(false);
    go->SetActive(true);
    Object::Destroy(child->gameObject());
    ticks(2);
    EXPECT_EQ(log.count(LogType::Exception), 0u);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(EffectsTest, RandomOrientationsAndDirectionsFollowTheSeededDraws) {
    Random::InitState(5);
    const float a = Random::Range(0.0f, 360.0f), b = Random::Range(0.0f, 360.0f),
                c = Random::Range(0.0f, 360.0f);
    const Vector3 unit = Vector3{a, b, c}.normalized();

    Random::InitState(5);
    auto start = make("Start")->AddComponent<RandomStartRotation>();
    start->MinEuler = {0, 0, 0};
    start->MaxEuler = {360, 360, 360};
    ticks(1);
    expectNear(start->transform()->rotation() * Vector3::forward(),
               Quaternion::Euler(a, b, c) * Vector3::forward());

    Random::InitState(5);
    auto mover = make("Mover")->AddComponent<RandomDirectionMover>();
    ticks(32);
    expectNear(mover->Direction, {0, 0, unit.z});
    expectNear(mover->transform()->position(), {0, 0, unit.z * 30});

    Random::InitState(5);
    auto drifting = make("Drifting")->AddComponent<RandomDirectionMover>();
    drifting->AxisMask = {0, 0, 0};
    drifting->BaseDirection = {1, 0, 0};
    drifting->UseGravity = true;
    ticks(32);
    expectNear(drifting->transform()->position(), Vector3{30, 0, 0} + Physics::gravity(), 1e-3f);

    Random::InitState(5);
    auto heading = make("Heading")->AddComponent<RandomHeadingMover>();
    ticks(32);
    expectNear(heading->HeadingAngles, {0, 0, c});
    EXPECT_NEAR(heading->transform()->localEulerAngles().z, c, 1e-2f);
    expectNear(heading->transform()->position(), {0, 0, 30}, 1e-3f); // a roll keeps the local z axis
}

TEST_F(EffectsTest, RotatorsTurnAboutTheirSpaceAndTheOrbitCirclesItsTarget) {
    const Quaternion tilt = Quaternion::Euler(90, 0, 0);
    auto self = make("Self")->AddComponent<ConstantRotator>();
    auto world = make("World")->AddComponent<ConstantRotator>();
    for (auto& r : {self, world}) {
        r->transform()->setRotation(tilt);
        r->RotationPerSecond = {0, 90, 0};
    }
    world->RotationSpace = Space::World;
    auto spin = make("Spin")->AddComponent<SteadySpin>();

    auto target = make("Target", {}, {0, 0, 0});
    auto orbit = make("Orbit", {}, {0, 0, -10})->AddComponent<CameraOrbit>();
    orbit->Speed = 90;
    orbit->Target = target->transform();
    LogCapture log;
    auto lonely = make("Lonely", {}, {1, 2, 3})->AddComponent<CameraOrbit>(); // no target: stays put
    // A target that is a child circles about its world position, not its local one.
    auto moved = make("Moved", {}, {20, 0, 0});
    auto child = make("Child", moved, {0, 0, 0});
    auto childOrbit = make("ChildOrbit", {}, {20, 0, -10})->AddComponent<CameraOrbit>();
    childOrbit->Speed = 90;
    childOrbit->Target = child->transform();

    ticks(32);
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    expectNear(self->transform()->rotation() * Vector3::forward(), (tilt * turn) * Vector3::forward());
    expectNear(world->transform()->rotation() * Vector3::forward(), (turn * tilt) * Vector3::forward());
    EXPECT_NEAR(spin->transform()->eulerAngles().y, 40, 1e-3f);
    expectNear(orbit->transform()->position(), {-10, 0, 0}, 1e-3f);
    expectNear(childOrbit->transform()->position(), {10, 0, 0}, 1e-3f);
    expectNear(lonely->transform()->position(), {1, 2, 3});
    EXPECT_EQ(log.count(LogType::Exception), 0u);

    CameraOrbit::OrbitEnabled = false; // every orbit stops at once and resumes from there
    ticks(16);
    expectNear(orbit->transform()->position(), {-10, 0, 0}, 1e-3f);
    CameraOrbit::OrbitEnabled = true;
    ticks(32);
    expectNear(orbit->transform()->position(), {0, 0, 10}, 1e-3f);
}

TEST_F(EffectsTest, ChildlessObjectIsDestroyedInTheFirstFrameWithoutChildren) {
    auto alone = make("Alone");
    alone->AddComponent<DestroyWhenChildless>();
    auto parent = make("Parent");
    auto child = make("Child", parent);
    parent->AddComponent<DestroyWhenChildless>();
    ticks(1);
    EXPECT_FALSE(alone);
    EXPECT_TRUE(parent);
    Object::Destroy(child);
    ticks(1); // the child goes at the end of this frame
    EXPECT_TRUE(parent);
    ticks(1);
    EXPECT_FALSE(parent);
}

TEST_F(EffectsTest, LockedNoteOffersUnlockingInTheEditorMenu) {
    auto note = make("Note")->AddComponent<LockedInspectorNote>();
    note->EditingLocked = true;
    const auto& menu = LockedInspectorNote::Class().contextMenu;
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].first, "Unlock editing");
    note->gameObject()->SendMessage(menu[0].second);
    EXPECT_FALSE(note->EditingLocked);
}
