#pragma once

#include "EffectBrowser.h"

#include "engine/GUIText.h"
#include "engine/Quaternion.h"

// The effect browser over its own children (sorted by name) with screen-text labels, driven by
// screen-texture widgets: a left click on the ground collider places a copy of the current
// effect, the input axis moves the main camera along its view, the middle button brings it
// home; copies are tracked, looping ones stop and remove themselves, Delete removes them all.
class EffectBrowserGuiText : public EffectBrowser {
    ENGINE_CLASS(EffectBrowserGuiText)

    engine::Ref<engine::GUIText> NameLabel;
    engine::Ref<engine::GUIText> CounterLabel;
    engine::Ref<engine::Renderer> GroundRenderer;
    engine::Ref<engine::Collider> GroundCollider;
    engine::Vector3 CameraHomePosition;
    engine::Quaternion CameraHomeRotation;

    engine::Ref<engine::GameObject> SpawnCurrentEffect() override;
    void Start() override;
    void Update() override;

    // Targets of the screen widgets' messages.
    void OnPreviousMessage() { PreviousEffect(); }
    void OnNextMessage() { NextEffect(); }
    void ToggleGround();
    void ToggleSlowMotion() { toggleSlowMotion(); }

    // Ascending by the culture's comparison: letters compare without case first, then lower case
    // before upper case.
    static bool CompareByName(const engine::Ref<engine::GameObject>& a,
                              const engine::Ref<engine::GameObject>& b);

protected:
    void effectChanged() override { UpdateEffectLabels(); }

private:
    void UpdateEffectLabels();
};
