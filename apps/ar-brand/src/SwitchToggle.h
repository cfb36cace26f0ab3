#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/ngui/UITweener.h"

// The switch itself: plays its knob tween forward for on and in reverse for off, and writes
// each click's new state into the setter on its parent.
class SwitchToggle : public engine::MonoBehaviour {
    ENGINE_CLASS(SwitchToggle)

    bool SwitchOn = false;
    engine::Ref<engine::ngui::UITweener> SwitchTween;

    void Start() override;
    void ApplySwitchState(bool on);
    void OnSwitchClick();
};
