/*
 * Runs a two-state switch on a screen texture. Each frame Update works out hovering, lets a click
 * flip State, and then redraws from IsHovered and State, which are the only inputs to the visuals.
 * ToggleState is also registered by name and can be called without a click.
 */
#include "ScreenTextureToggle.h"

#include "engine/Camera.h"
#include "engine/GUITexture.h"
#include "engine/Input.h"

using namespace engine;

const ClassInfo& ScreenTextureToggle::Class() {
    static const ClassInfo info = ClassBuilder<ScreenTextureToggle>("ScreenTextureToggle")
                                      .base<MonoBehaviour>()
                                      .field("NormalTexture", &ScreenTextureToggle::NormalTexture)
                                      .field("HoverTexture", &ScreenTextureToggle::HoverTexture)
                                      .field("OnColor", &ScreenTextureToggle::OnColor)
                                      .field("OffColor", &ScreenTextureToggle::OffColor)
                                      .field("State", &ScreenTextureToggle::State)
                                      .field("MessageName", &ScreenTextureToggle::MessageName)
                                      .field("MessageTarget", &ScreenTextureToggle::MessageTarget)
                                      .method("ToggleState", &ScreenTextureToggle::ToggleState)
                                      .build();
    return info;
}

void ScreenTextureToggle::Start() {
    ScreenRect = GetComponent<GUITexture>()->GetScreenRect(Camera::main());
    Label = GetComponentInChildren<GUIText>();
    // Shows the initial State at once, without waiting for the first Update.
    UpdateToggleVisuals();
}

void ScreenTextureToggle::Update() {
    if (ScreenRect.Contains(Input::mousePosition())) {
        IsHovered = true;
        if (Input::GetMouseButtonDown(0))
            ToggleState();
    } else {
        IsHovered = false;
    }
    // Runs after the click is handled, so a flipped State is coloured in the same frame.
    UpdateToggleVisuals();
}

void ScreenTextureToggle::ToggleState() {
    // Flipped before the message goes out, so a receiver that reads State sees the new value.
    State = !State;
    MessageTarget->SendMessage(MessageName);
}

void ScreenTextureToggle::UpdateToggleVisuals() {
    auto texture = GetComponent<GUITexture>();
    texture->texture = IsHovered ? HoverTexture : NormalTexture;
    const Color c = State ? OnColor : OffColor;
    texture->setColor(c);
    // The child text is optional. A channel of 128, about 0.50, becomes about 0.88 on the label.
    if (Label)
        Label->setColor(c * kLabelBrightness);
}
