/*
 * Joins the build's name prefixes to a fixed list of heights by index when the browser is
 * constructed. The resulting table then serves twice: it sets the height of each new copy and
 * helps to pick the ground's material.
 */
#include "EffectBrowserOffsets.h"

#include "engine/BuildData.h"

using namespace engine;

const ClassInfo& EffectBrowserOffsets::Class() {
    static const ClassInfo info =
        ClassBuilder<EffectBrowserOffsets>("EffectBrowserOffsets").base<GroundEffectBrowser>().build();
    return info;
}

const std::vector<float>& EffectBrowserOffsets::kHeights() {
    static const std::vector<float> h{0.15f, 1, 1, 2, 1.5f,  2.5f,  1,     1, 1, 0.05f, 0.05f, 2,
                                      1.5f,  1, 2, 1, 0.05f, 0.05f, 0.05f, 2, 1, 1,     2.4f,  0.05f};
    return h;
}

EffectBrowserOffsets::EffectBrowserOffsets() {
    for (std::size_t i = 0; i < kHeights().size(); ++i) {
        // Keys count from 1, so entry 0 reads HeightPrefix1. A missing text still gets an entry,
        // with an empty prefix, so that later entries keep their index.
        const std::string key = "HeightPrefix" + std::to_string(i + 1);
        EffectHeightOffsets.emplace_back(BuildData::hasText(key) ? BuildData::text(key) : std::string(),
                                         kHeights()[i]);
    }
}

Ref<GameObject> EffectBrowserOffsets::SpawnCurrentEffect() {
    auto copy = instantiateCurrent();
    if (!copy)
        return {};
    activateWithChildren(copy);
    float h = 0;
    // An empty prefix has to be skipped because every name starts with it; without a match the
    // height stays 0.
    for (const auto& [prefix, height] : EffectHeightOffsets)
        if (!prefix.empty() && copy->name().starts_with(prefix)) {
            h = height;
            break;
        }
    copy->transform()->setPosition({0, h, 0});
    return copy;
}

bool EffectBrowserOffsets::usesAlternateGround(const std::string& name) const {
    // Entries 18 and 17 hold HeightPrefix19 and HeightPrefix18, and here the whole name must be
    // equal, not just its start.
    return name.find(BuildData::text("AlternateGroundContains")) != std::string::npos ||
           name == EffectHeightOffsets[18].first || name == EffectHeightOffsets[17].first;
}
