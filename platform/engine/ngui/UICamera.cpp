/*
 * Sends a named message to an active object and otherwise does nothing.
 */
#include "engine/ngui/UICamera.h"

namespace engine::ngui {

void UICamera::Notify(const Ref<GameObject>& go, const std::string& message) {
    if (go && go->activeInHierarchy())
        go->SendMessage(message, {}, SendMessageOptions::DontRequireReceiver);
}

} // namespace engine::ngui
