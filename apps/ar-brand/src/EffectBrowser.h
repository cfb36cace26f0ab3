#pragma once

#include "engine/Collider.h"
#include "engine/MonoBehaviour.h"
#include "engine/Renderer.h"

#include <memory>
#include <string>
#include <vector>

// What the effect browsers share: the list of effect prefabs and the current one, choosing it
// with previous and next (wrapping at both ends; an empty list changes nothing), placing a copy
// where the pointer's ray meets a ground collider, the program-wide toggles (camera orbit, slow
// motion) and, for the browsers that track their copies, the list of copies with its periodic
// clean-up.
class EffectBrowser : public engine::MonoBehaviour {
    ENGINE_CLASS(EffectBrowser)

    std::vector<engine::Ref<engine::GameObject>> Effects;
    int CurrentIndex = 0;
    bool SlowMotionOn = false;
    std::vector<engine::Ref<engine::GameObject>> SpawnedEffects;

    void PreviousEffect();
    void NextEffect();
    // A copy of the current effect placed by the browser's own rule, or none without one.
    virtual engine::Ref<engine::GameObject> SpawnCurrentEffect() = 0;
    // Destroys every tracked copy that still exists; the list ends empty.
    void DestroyAllSpawned();
    engine::Coroutine CleanupRoutine();
    static void ToggleCameraOrbit();

    void OnEnable() override;

    static constexpr float kRayLength = 9999;
    static constexpr float kCleanupSeconds = 5;
    static constexpr float kSlowTimeScale = 0.33f;

protected:
    // The current effect, or none when the list is empty, the index outside it or the prefab gone.
    engine::Ref<engine::GameObject> currentEffect() const;
    std::string currentEffectName() const;
    engine::Ref<engine::GameObject> instantiateCurrent() const;
    // The object's children, in child order, become the effect list.
    void useChildrenAsEffects();
    // Runs after previous or next changed the current effect.
    virtual void effectChanged() {}
    // Left arrow: previous; else right arrow: next; else, when withDelete, Delete: every
    // tracked copy destroyed.
    void handleArrowKeys(bool withDelete);
    // On a hit of the pointer's ray on that collider, a copy raised by the hit point.
    void spawnAtPointerOn(const engine::Ref<engine::Collider>& collider);
    void toggleSlowMotion();
    static void toggleRenderer(const engine::Ref<engine::Renderer>& renderer);
    static void activateWithChildren(const engine::Ref<engine::GameObject>& copy);
    // Looping effects get a stop timer and a lifetime watcher; the copy joins the tracked list.
    void track(const engine::Ref<engine::GameObject>& copy);
    void startCleanup();

private:
    std::weak_ptr<void> cleanupLife_; // alive while a clean-up routine runs
    bool cleanupStarted_ = false;
};
