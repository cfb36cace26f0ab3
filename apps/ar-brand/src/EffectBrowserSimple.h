#pragma once

#include "AutoSpawnEffectBrowser.h"

#include "engine/Material.h"

// The effect browser on its own ground object: a press on its collider places a copy of the
// current effect there, raised by the prefab's own height; the ground's material follows the
// current effect.
class EffectBrowserSimple : public AutoSpawnEffectBrowser {
    ENGINE_CLASS(EffectBrowserSimple)

    engine::Material GroundMaterial;
    engine::Material AlternateGroundMaterial;

    engine::Ref<engine::GameObject> SpawnCurrentEffect() override;
    void SpawnAtPointer();
    void OnMouseDown() override { SpawnAtPointer(); }
    void Update() override;

protected:
    void effectChanged() override;
    RowLayout rowLayout() const override { return {60, -1, -1, 210, -1, 150, 0, -1}; }
    engine::Ref<engine::Renderer> groundRenderer() const override;
};
