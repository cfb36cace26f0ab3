#pragma once

#include "engine/ngui/EventDelegate.h"
#include "engine/ngui/UIWidget.h"

namespace engine::ngui {

// A bar with a value clamped to 0..1. A change of value calls the on-change callbacks with
// `current` set to the notifying bar.
class UIProgressBar : public UIWidget {
    ENGINE_CLASS(UIProgressBar)

    std::vector<EventDelegate> onChange;
    static Ref<UIProgressBar> current;

    float value() const { return value_; }
    void setValue(float v);

private:
    float value_ = 0;
};

} // namespace engine::ngui
