#pragma once

#include "engine/Behaviour.h"

namespace engine {

// A light; headless, only its intensity and enabled flag exist. The intensity reads never below
// 0, however it was set or loaded.
class Light : public Behaviour {
    ENGINE_CLASS(Light)

    float intensity() const { return intensity_ < 0 ? 0 : intensity_; }
    void setIntensity(float v) { intensity_ = v; }

private:
    float intensity_ = 1.0f;
};

} // namespace engine
