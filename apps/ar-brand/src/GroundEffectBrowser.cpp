/*
 * Connects presses on the object's own collider to spawning, and effect changes to the ground's
 * look. Subclasses supply the name test through usesAlternateGround.
 */
#include "GroundEffectBrowser.h"

using namespace engine;

const ClassInfo& GroundEffectBrowser::Class() {
    static const ClassInfo info =
        ClassBuilder<GroundEffectBrowser>("GroundEffectBrowser")
            .base<AutoSpawnEffectBrowser>()
            .field("GroundMaterial", &GroundEffectBrowser::GroundMaterial)
            .field("AlternateGroundMaterial", &GroundEffectBrowser::AlternateGroundMaterial)
            .method("SpawnAtPointer", &GroundEffectBrowser::SpawnAtPointer)
            .build();
    return info;
}

void GroundEffectBrowser::SpawnAtPointer() {
    spawnAtPointerOn(GetComponent<Collider>());
}

void GroundEffectBrowser::Update() {
    handleArrowKeys(false);
}

void GroundEffectBrowser::effectChanged() {
    // Goes through groundRenderer, so a subclass that overrides it also changes which renderer
    // gets the material. The renderer is used unchecked and must exist.
    groundRenderer()->setMaterial(usesAlternateGround(currentEffectName()) ? AlternateGroundMaterial
                                                                           : GroundMaterial);
}

Ref<Renderer> GroundEffectBrowser::groundRenderer() const {
    return GetComponent<Renderer>();
}
