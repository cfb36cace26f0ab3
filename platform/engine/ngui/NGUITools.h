#pragma once

#include "engine/GameObject.h"

namespace engine::ngui {

struct NGUITools {
    // Activates or deactivates a game object.
    static void SetActive(const Ref<GameObject>& go, bool state) { go->SetActive(state); }
};

} // namespace engine::ngui
