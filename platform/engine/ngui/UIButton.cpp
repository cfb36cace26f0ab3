/*
 * Turns a click message, received by method name, into calls of the button's callbacks.
 */
#include "engine/ngui/UIButton.h"

namespace engine::ngui {

const ClassInfo& UIButton::Class() {
    static const ClassInfo info = ClassBuilder<UIButton>("UIButton")
                                      .base<MonoBehaviour>()
                                      .field("onClick", &UIButton::onClick)
                                      .method("OnClick", &UIButton::OnClick)
                                      .build();
    return info;
}

void UIButton::OnClick() {
    // Notify tests only the game object; this test also covers a disabled button on an active one.
    if (isActiveAndEnabled())
        EventDelegate::Execute(onClick);
}

} // namespace engine::ngui
