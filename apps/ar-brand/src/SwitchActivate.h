#pragma once

#include "engine/MonoBehaviour.h"

// Switches a target object on or off with the state of the switch setter on its parent.
class SwitchActivate : public engine::MonoBehaviour {
    ENGINE_CLASS(SwitchActivate)

    engine::Ref<engine::GameObject> ActivationTarget;

    void ApplySwitchActivation();
};
