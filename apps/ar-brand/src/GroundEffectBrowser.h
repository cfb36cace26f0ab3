#pragma once

#include "AutoSpawnEffectBrowser.h"

#include "engine/Material.h"

// An automatic effect browser that is its own ground: its collider takes the presses that place
// copies (SpawnAtPointer), its renderer is the ground the ground control shows and hides, and
// gets the alternate material while the current effect's name asks for it.
class GroundEffectBrowser : public AutoSpawnEffectBrowser {
    ENGINE_CLASS(GroundEffectBrowser)

    engine::Material GroundMaterial;
    engine::Material AlternateGroundMaterial;

    void SpawnAtPointer();
    void OnMouseDown() override { SpawnAtPointer(); }
    void Update() override;

protected:
    virtual bool usesAlternateGround(const std::string& effectName) const = 0;
    void effectChanged() override;
    engine::Ref<engine::Renderer> groundRenderer() const override;
};
