#pragma once

#include "AutoSpawnEffectBrowser.h"

// The effect browser over its own children (in child order): any mouse button on the ground
// collider places a copy of the current effect there; copies are tracked, looping ones stop and
// remove themselves, and Delete removes them all.
class EffectBrowserTracked : public AutoSpawnEffectBrowser {
    ENGINE_CLASS(EffectBrowserTracked)

    engine::Ref<engine::Renderer> GroundRenderer;
    engine::Ref<engine::Collider> GroundCollider;

    engine::Ref<engine::GameObject> SpawnCurrentEffect() override;
    void Start() override;
    void Update() override;

protected:
    RowLayout rowLayout() const override { return {60, 50, 25, 265, 25, kHintInSecondRow, 80, -1}; }
    engine::Ref<engine::Renderer> groundRenderer() const override { return GroundRenderer; }
};
