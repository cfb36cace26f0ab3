#pragma once

#include "engine/Behaviour.h"

namespace engine {

// Draws its object when enabled (headless: only the flag exists).
class Renderer : public Behaviour {
    ENGINE_CLASS(Renderer)
};

} // namespace engine
