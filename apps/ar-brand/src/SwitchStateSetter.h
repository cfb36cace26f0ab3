#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/ngui/UIButton.h"

// Holds an on/off switch's state and applies it to the switch's toggle at start. It starts
// after the toggles (execution order), so the toggle already knows its tween.
class SwitchStateSetter : public engine::MonoBehaviour {
    ENGINE_CLASS(SwitchStateSetter)

    bool SwitchOn = false;

    void Start() override;

private:
    engine::Ref<engine::ngui::UIButton> switchElement_;
};
