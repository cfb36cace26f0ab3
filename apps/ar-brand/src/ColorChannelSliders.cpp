/*
 * Turns the value of the slider that is notifying into one byte of WidgetColorReset::TintColor.
 * The handlers are registered by name and differ only in the channel they write, leaving the
 * others as they were.
 */
#include "ColorChannelSliders.h"

#include "WidgetColorReset.h"

#include "engine/Mathf.h"
#include "engine/ngui/UIProgressBar.h"

using namespace engine;

const ClassInfo& ColorChannelSliders::Class() {
    static const ClassInfo info = ClassBuilder<ColorChannelSliders>("ColorChannelSliders")
                                      .base<MonoBehaviour>()
                                      .method("SetRed", &ColorChannelSliders::SetRed)
                                      .method("SetGreen", &ColorChannelSliders::SetGreen)
                                      .method("SetBlue", &ColorChannelSliders::SetBlue)
                                      .build();
    return info;
}

namespace {
// Reads the static current slider, so it belongs inside a slider's change notification. A value of
// 0.5 gives 127.5, rounded to 128; 1 gives 255.
std::uint8_t channelFromCurrent() {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(ngui::UIProgressBar::current->value() * 255.0f));
}
} // namespace

void ColorChannelSliders::SetRed() {
    WidgetColorReset::TintColor.r = channelFromCurrent();
}
void ColorChannelSliders::SetGreen() {
    WidgetColorReset::TintColor.g = channelFromCurrent();
}
void ColorChannelSliders::SetBlue() {
    WidgetColorReset::TintColor.b = channelFromCurrent();
}
