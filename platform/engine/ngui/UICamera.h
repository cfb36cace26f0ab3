#pragma once

#include "engine/GameObject.h"

namespace engine::ngui {

// Sends the UI kit's notifications to objects (a headless run's clicks).
struct UICamera {
    // Sends `message` (for example "OnClick") to an active object's components, if any has it.
    static void Notify(const Ref<GameObject>& go, const std::string& message);
};

} // namespace engine::ngui
