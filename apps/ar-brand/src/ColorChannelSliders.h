#pragma once

#include "engine/MonoBehaviour.h"

// The three tint sliders' change handlers: each writes the notifying slider's value into one
// channel of the shared tint colour.
class ColorChannelSliders : public engine::MonoBehaviour {
    ENGINE_CLASS(ColorChannelSliders)

    void SetRed();
    void SetGreen();
    void SetBlue();
};
