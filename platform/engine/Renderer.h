#pragma once

#include "engine/Behaviour.h"
#include "engine/Material.h"

namespace engine {

// Draws its object when enabled, with its material (headless: only the flag and the material's
// name exist).
class Renderer : public Behaviour {
    ENGINE_CLASS(Renderer)

    const Material& material() const { return material_; }
    void setMaterial(const Material& m) { material_ = m; }

private:
    Material material_;
};

} // namespace engine
