#pragma once

#include "engine/Color.h"
#include "engine/GUIText.h"
#include "engine/MonoBehaviour.h"
#include "engine/Rect.h"
#include "engine/Texture.h"

// A switch made of the screen texture on its object: a left click flips State and sends
// MessageName to MessageTarget; the texture shows hovering, the colour (and the label's, 1.75
// times brighter) shows the state.
class ScreenTextureToggle : public engine::MonoBehaviour {
    ENGINE_CLASS(ScreenTextureToggle)

    engine::Texture NormalTexture;
    engine::Texture HoverTexture;
    engine::Color OnColor{engine::Color32{128, 128, 128, 128}};
    engine::Color OffColor{engine::Color32{128, 128, 128, 48}};
    bool State = true;
    std::string MessageName;
    engine::Ref<engine::GameObject> MessageTarget;
    engine::Rect ScreenRect; // taken once, at start
    bool IsHovered = false;
    engine::Ref<engine::GUIText> Label;

    static constexpr float kLabelBrightness = 1.75f;

    void Start() override;
    void Update() override;
    void ToggleState();
    void UpdateToggleVisuals();
};
