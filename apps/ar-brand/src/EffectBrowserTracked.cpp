/*
 * Places copies of the current effect on a separate ground collider and registers each one for
 * tracking. Start sets up the effect list from the children before it starts the cleanup, and
 * Update handles the arrow keys before the mouse.
 */
#include "EffectBrowserTracked.h"

#include "engine/Input.h"

using namespace engine;

const ClassInfo& EffectBrowserTracked::Class() {
    static const ClassInfo info = ClassBuilder<EffectBrowserTracked>("EffectBrowserTracked")
                                      .base<AutoSpawnEffectBrowser>()
                                      .field("GroundRenderer", &EffectBrowserTracked::GroundRenderer)
                                      .field("GroundCollider", &EffectBrowserTracked::GroundCollider)
                                      .build();
    return info;
}

void EffectBrowserTracked::Start() {
    useChildrenAsEffects();
    startCleanup();
}

Ref<GameObject> EffectBrowserTracked::SpawnCurrentEffect() {
    auto copy = instantiateCurrent();
    if (!copy)
        return {};
    copy->transform()->setPosition({0, copy->transform()->position().y, 0});
    activateWithChildren(copy);
    // A failed copy has already returned above, so no empty reference is tracked.
    track(copy);
    return copy;
}

void EffectBrowserTracked::Update() {
    handleArrowKeys(true);
    // One condition covers the three buttons, so pressing two in the same frame still places one
    // copy.
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) || Input::GetMouseButtonDown(2))
        spawnAtPointerOn(GroundCollider);
}
