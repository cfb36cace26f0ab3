/*
 * Steps through a list of effect prefabs, makes copies of the current one and looks after the
 * copies. Stepping ends in the effectChanged hook, and spawnAtPointerOn leaves the making of a
 * copy to the derived class's SpawnCurrentEffect, which can build on instantiateCurrent and track.
 * Tracked copies stay in SpawnedEffects until DestroyAllSpawned empties it or CleanupRoutine finds
 * that they are gone. The orbit switch and the time scale are shared by the whole program, so
 * toggling them reaches beyond this browser.
 */
#include "EffectBrowser.h"

#include "CameraOrbit.h"
#include "EmissionStopTimer.h"
#include "ParticleLifetimeWatcher.h"

#include "engine/BuildData.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"

using namespace engine;

const ClassInfo& EffectBrowser::Class() {
    static const ClassInfo info = ClassBuilder<EffectBrowser>("EffectBrowser")
                                      .base<MonoBehaviour>()
                                      .field("Effects", &EffectBrowser::Effects)
                                      .field("CurrentIndex", &EffectBrowser::CurrentIndex)
                                      .method("PreviousEffect", &EffectBrowser::PreviousEffect)
                                      .method("NextEffect", &EffectBrowser::NextEffect)
                                      .method("DestroyAllSpawned", &EffectBrowser::DestroyAllSpawned)
                                      .coroutine("CleanupRoutine", &EffectBrowser::CleanupRoutine)
                                      .build();
    return info;
}

void EffectBrowser::PreviousEffect() {
    const int n = static_cast<int>(Effects.size());
    if (n == 0)
        return;
    CurrentIndex = CurrentIndex - 1;
    // Both ends are tested because CurrentIndex is a public field that may hold a value outside
    // the list. With 3 effects, 0 steps to -1 and becomes 2, and a stray 7 steps to 6 and also
    // becomes 2.
    if (CurrentIndex < 0 || CurrentIndex >= n)
        CurrentIndex = n - 1;
    effectChanged();
}

void EffectBrowser::NextEffect() {
    const int n = static_cast<int>(Effects.size());
    if (n == 0)
        return;
    CurrentIndex = CurrentIndex + 1;
    // With 3 effects, 2 steps to 3 and wraps to 0; a stray index on either side also restarts at
    // 0.
    if (CurrentIndex < 0 || CurrentIndex >= n)
        CurrentIndex = 0;
    effectChanged();
}

Ref<GameObject> EffectBrowser::currentEffect() const {
    if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(Effects.size()))
        return {};
    return Effects[static_cast<std::size_t>(CurrentIndex)];
}

std::string EffectBrowser::currentEffectName() const {
    auto e = currentEffect();
    return e ? e->name() : std::string();
}

Ref<GameObject> EffectBrowser::instantiateCurrent() const {
    auto e = currentEffect();
    return e ? Object::Instantiate(e) : Ref<GameObject>();
}

void EffectBrowser::useChildrenAsEffects() {
    Effects.clear();
    auto t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        Effects.push_back(t->GetChild(i)->gameObject());
}

// The else chain allows one action a frame, so with both arrows pressed in the same frame only the
// left one counts.
void EffectBrowser::handleArrowKeys(bool withDelete) {
    if (Input::GetKeyDown(KeyCode::LeftArrow))
        PreviousEffect();
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        NextEffect();
    else if (withDelete && Input::GetKeyDown(KeyCode::Delete))
        DestroyAllSpawned();
}

void EffectBrowser::spawnAtPointerOn(const Ref<Collider>& collider) {
    auto cam = Camera::main();
    if (!cam || !collider)
        return;
    RaycastHit hit;
    // The ray is tested against this collider alone, so other objects in front of it do not block
    // the click.
    if (!collider->Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit, kRayLength))
        return;
    // The hit point is added to the position the derived class chose, which keeps its height
    // offset: a copy at (0, 0.5, 0) and a hit at (2, 0, 3) give (2, 0.5, 3).
    if (auto copy = SpawnCurrentEffect())
        copy->transform()->setPosition(copy->transform()->position() + hit.point);
}

void EffectBrowser::ToggleCameraOrbit() {
    CameraOrbit::OrbitEnabled = !CameraOrbit::OrbitEnabled;
}

void EffectBrowser::toggleSlowMotion() {
    const bool wasOn = SlowMotionOn;
    SlowMotionOn = !SlowMotionOn;
    // Switching off sets the scale to 1, not to whatever it was before slow motion.
    Time::setTimeScale(wasOn ? 1.0f : kSlowTimeScale);
}

void EffectBrowser::toggleRenderer(const Ref<Renderer>& renderer) {
    renderer->setEnabled(!renderer->enabled());
}

// Activating a parent does not change a child's own active flag, so the direct children are
// switched on one by one; deeper levels are left alone.
void EffectBrowser::activateWithChildren(const Ref<GameObject>& copy) {
    copy->SetActive(true);
    auto t = copy->transform();
    for (int i = 0; i < t->childCount(); ++i)
        t->GetChild(i)->gameObject()->SetActive(true);
}

void EffectBrowser::track(const Ref<GameObject>& copy) {
    // Looks only at a particle system on the copy itself, not on its children. Copies without a
    // looping one are listed with no extra components.
    if (auto ps = copy->GetComponent<ParticleSystem>(); ps && ps->loop) {
        copy->AddComponent<EmissionStopTimer>();
        copy->AddComponent<ParticleLifetimeWatcher>();
    }
    SpawnedEffects.push_back(copy);
}

void EffectBrowser::DestroyAllSpawned() {
    // Runs backwards so that an erase shifts only entries already handled. The index is signed
    // because an empty list starts it at -1.
    for (auto i = static_cast<long>(SpawnedEffects.size()) - 1; i >= 0; --i) {
        auto copy = SpawnedEffects[static_cast<std::size_t>(i)];
        if (copy)
            Object::Destroy(copy);
        SpawnedEffects.erase(SpawnedEffects.begin() + i);
    }
}

void EffectBrowser::startCleanup() {
    cleanupStarted_ = true;
    // An expired pointer means no clean-up routine is alive, so repeated calls do not start a
    // second one beside it.
    if (cleanupLife_.expired())
        StartCoroutine(BuildData::text("CleanupRoutineName"));
}

// The clean-up started at Start stops when the object is deactivated; it starts again when the
// browser is enabled again.
void EffectBrowser::OnEnable() {
    // Before the first startCleanup the flag is false, so an earlier enable starts nothing.
    if (cleanupStarted_)
        startCleanup();
}

Coroutine EffectBrowser::CleanupRoutine() {
    // Only the lifetime of this object matters, not its value. It lives in the coroutine's frame,
    // so when the routine is stopped and its frame destroyed, cleanupLife_ expires and
    // startCleanup may start a new one.
    auto life = std::make_shared<char>();
    cleanupLife_ = life;
    for (;;) {
        co_await WaitForSeconds{kCleanupSeconds};
        // Drops the entries whose objects were destroyed elsewhere, so the list does not keep
        // growing with dead references. Backwards again, because of the erase.
        for (auto i = static_cast<long>(SpawnedEffects.size()) - 1; i >= 0; --i)
            if (!SpawnedEffects[static_cast<std::size_t>(i)])
                SpawnedEffects.erase(SpawnedEffects.begin() + i);
    }
}
