#include "EffectBrowserSimple.h"

#include "engine/BuildData.h"

using namespace engine;

const ClassInfo& EffectBrowserSimple::Class() {
    static const ClassInfo info =
        ClassBuilder<EffectBrowserSimple>("EffectBrowserSimple")
            .base<AutoSpawnEffectBrowser>()
            .field("GroundMaterial", &EffectBrowserSimple::GroundMaterial)
            .field("AlternateGroundMaterial", &EffectBrowserSimple::AlternateGroundMaterial)
            .method("SpawnAtPointer", &EffectBrowserSimple::SpawnAtPointer)
            .build();
    return info;
}

Ref<Renderer> EffectBrowserSimple::groundRenderer() const {
    return GetComponent<Renderer>();
}

Ref<GameObject> EffectBrowserSimple::SpawnCurrentEffect() {
    auto copy = instantiateCurrent();
    if (!copy)
        return {};
    copy->transform()->setPosition({0, copy->transform()->position().y, 0});
    activateWithChildren(copy);
    return copy;
}

void EffectBrowserSimple::SpawnAtPointer() {
    spawnAtPointerOn(GetComponent<Collider>());
}

void EffectBrowserSimple::Update() {
    handleArrowKeys(false);
}

void EffectBrowserSimple::effectChanged() {
    const std::string name = currentEffectName();
    const bool alternate = name.find(BuildData::text("AlternateGroundContains")) != std::string::npos ||
                           name.find(BuildData::text("AlternateGroundSimpleContains")) != std::string::npos;
    GetComponent<Renderer>()->setMaterial(alternate ? AlternateGroundMaterial : GroundMaterial);
}
