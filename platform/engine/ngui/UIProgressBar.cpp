/*
 * Stores a clamped value and, when it changes, runs the callbacks with the bar published as the
 * shared `current`.
 */
#include "engine/ngui/UIProgressBar.h"

#include "engine/Mathf.h"

namespace engine::ngui {

Ref<UIProgressBar> UIProgressBar::current;

const ClassInfo& UIProgressBar::Class() {
    static const ClassInfo info = ClassBuilder<UIProgressBar>("UIProgressBar")
                                      .base<UIWidget>()
                                      .field("value", &UIProgressBar::value_)
                                      .field("onChange", &UIProgressBar::onChange)
                                      .build();
    return info;
}

void UIProgressBar::setValue(float v) {
    v = Mathf::Clamp01(v);
    if (v == value_)
        return;
    // Stored before the callbacks run, so they read the new value; it stays stored if one throws.
    value_ = v;
    // Kept so that a callback setting another bar's value finds its own `current` again
    // afterwards.
    const Ref<UIProgressBar> previous = current;
    current = Ref<UIProgressBar>(this);
    try {
        EventDelegate::Execute(onChange);
    } catch (...) {
        current = previous;
        throw;
    }
    current = previous;
}

} // namespace engine::ngui
