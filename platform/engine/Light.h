#pragma once

#include "engine/Behaviour.h"

namespace engine {

// A light; headless, only its intensity and enabled flag exist.
class Light : public Behaviour {
    ENGINE_CLASS(Light)

    float intensity() const { return intensity_; }
    void setIntensity(float v) { intensity_ = v < 0 ? 0 : v; }

private:
    float intensity_ = 1.0f;
};

} // namespace engine
