#pragma once

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"
#include "engine/Rect.h"

// A button made of the screen texture on its object: tinted while the pointer is over it, and a
// left click there sends MessageName to MessageTarget.
class ScreenTextureButton : public engine::MonoBehaviour {
    ENGINE_CLASS(ScreenTextureButton)

    engine::Color NormalColor{engine::Color32{128, 128, 128, 128}};
    engine::Color HoverColor{engine::Color32{128, 128, 128, 128}};
    std::string MessageName;
    engine::Ref<engine::GameObject> MessageTarget;
    engine::Rect ScreenRect; // taken once, at start

    void Start() override;
    void Update() override;
    void SendButtonMessage();
};
