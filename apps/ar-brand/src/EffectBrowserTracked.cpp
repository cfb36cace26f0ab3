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
    Effects.clear();
    auto t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        Effects.push_back(t->GetChild(i)->gameObject());
    startCleanup();
}

Ref<GameObject> EffectBrowserTracked::SpawnCurrentEffect() {
    auto copy = instantiateCurrent();
    if (!copy)
        return {};
    copy->transform()->setPosition({0, copy->transform()->position().y, 0});
    activateWithChildren(copy);
    track(copy);
    return copy;
}

void EffectBrowserTracked::Update() {
    handleArrowKeys(true);
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) || Input::GetMouseButtonDown(2))
        spawnAtPointerOn(GroundCollider);
}
