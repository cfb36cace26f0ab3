#pragma once

#include "GroundEffectBrowser.h"

// The effect browser on its own ground object: a press on its collider places a copy of the
// current effect there, raised by the prefab's own height; the ground's material follows the
// current effect.
class EffectBrowserSimple : public GroundEffectBrowser {
    ENGINE_CLASS(EffectBrowserSimple)

    engine::Ref<engine::GameObject> SpawnCurrentEffect() override;

protected:
    bool usesAlternateGround(const std::string& effectName) const override;
    RowLayout rowLayout() const override { return {60, -1, -1, 210, -1, 150, 0, -1}; }
};
