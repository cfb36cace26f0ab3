/*
 * Describes the slider as a progress bar that adds no fields of its own.
 */
#include "engine/ngui/UISlider.h"

namespace engine::ngui {

const ClassInfo& UISlider::Class() {
    static const ClassInfo info = ClassBuilder<UISlider>("UISlider").base<UIProgressBar>().build();
    return info;
}

} // namespace engine::ngui
