#pragma once

#include "engine/ngui/EventDelegate.h"

namespace engine::ngui {

// A clickable element: the click notification ("OnClick") calls its on-click callbacks.
class UIButton : public MonoBehaviour {
    ENGINE_CLASS(UIButton)

    std::vector<EventDelegate> onClick;
    void OnClick();
};

} // namespace engine::ngui
