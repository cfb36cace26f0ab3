#pragma once

#include "engine/ngui/UIProgressBar.h"

namespace engine::ngui {

// A progress bar the user drags.
class UISlider : public UIProgressBar {
    ENGINE_CLASS(UISlider)
};

} // namespace engine::ngui
