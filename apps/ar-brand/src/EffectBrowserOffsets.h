#pragma once

#include "GroundEffectBrowser.h"

#include <utility>

// The effect browser on its own ground object: a press on its collider places a copy of the
// current effect there, raised by the height its name's prefix has in EffectHeightOffsets; the
// ground's material follows the current effect.
class EffectBrowserOffsets : public GroundEffectBrowser {
    ENGINE_CLASS(EffectBrowserOffsets)

    EffectBrowserOffsets();

    // Name prefix and height, in table order (the first matching prefix wins).
    std::vector<std::pair<std::string, float>> EffectHeightOffsets;

    engine::Ref<engine::GameObject> SpawnCurrentEffect() override;

    // The heights of the 24 entries; their prefixes are the build's texts HeightPrefix1..24.
    static const std::vector<float>& kHeights();

protected:
    bool usesAlternateGround(const std::string& effectName) const override;
    RowLayout rowLayout() const override { return {30, 50, 20, 190, 20, -1, 0, 140}; }
};
