/*
 * Compares the pointer with a stored screen rectangle every frame, sets the texture's colour from
 * the result and sends a message on a click inside. Start must take the rectangle before Update
 * can test it.
 */
#include "ScreenTextureButton.h"

#include "engine/Camera.h"
#include "engine/GUITexture.h"
#include "engine/Input.h"

using namespace engine;

const ClassInfo& ScreenTextureButton::Class() {
    static const ClassInfo info = ClassBuilder<ScreenTextureButton>("ScreenTextureButton")
                                      .base<MonoBehaviour>()
                                      .field("NormalColor", &ScreenTextureButton::NormalColor)
                                      .field("HoverColor", &ScreenTextureButton::HoverColor)
                                      .field("MessageName", &ScreenTextureButton::MessageName)
                                      .field("MessageTarget", &ScreenTextureButton::MessageTarget)
                                      .build();
    return info;
}

void ScreenTextureButton::Start() {
    // Nothing in this class measures the rectangle again, so a texture moved later still reacts at
    // its old place.
    ScreenRect = GetComponent<GUITexture>()->GetScreenRect(Camera::main());
}

void ScreenTextureButton::Update() {
    auto texture = GetComponent<GUITexture>();
    if (ScreenRect.Contains(Input::mousePosition())) {
        texture->setColor(HoverColor);
        // True only in the frame the button goes down, so holding it sends one message.
        if (Input::GetMouseButtonDown(0))
            SendButtonMessage();
    } else {
        texture->setColor(NormalColor);
    }
}

void ScreenTextureButton::SendButtonMessage() {
    MessageTarget->SendMessage(MessageName);
}
