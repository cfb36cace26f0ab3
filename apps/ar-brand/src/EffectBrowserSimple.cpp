/*
 * Puts new copies at x and z 0 while keeping their own height, and asks for the alternate ground
 * when the effect's name contains either of two build texts.
 */
#include "EffectBrowserSimple.h"

#include "engine/BuildData.h"

using namespace engine;

const ClassInfo& EffectBrowserSimple::Class() {
    static const ClassInfo info =
        ClassBuilder<EffectBrowserSimple>("EffectBrowserSimple").base<GroundEffectBrowser>().build();
    return info;
}

Ref<GameObject> EffectBrowserSimple::SpawnCurrentEffect() {
    auto copy = instantiateCurrent();
    if (!copy)
        return {};
    // A copy at (3, 0.5, 2) moves to (0, 0.5, 0) before it is activated.
    copy->transform()->setPosition({0, copy->transform()->position().y, 0});
    activateWithChildren(copy);
    return copy;
}

bool EffectBrowserSimple::usesAlternateGround(const std::string& name) const {
    return name.find(BuildData::text("AlternateGroundContains")) != std::string::npos ||
           name.find(BuildData::text("AlternateGroundSimpleContains")) != std::string::npos;
}
