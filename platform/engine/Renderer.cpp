/*
 * Describes the renderer to the class system, exposing its private material as a field.
 */
#include "engine/Renderer.h"

namespace engine {

const ClassInfo& Renderer::Class() {
    static const ClassInfo info =
        ClassBuilder<Renderer>("Renderer").base<Behaviour>().field("material", &Renderer::material_).build();
    return info;
}

} // namespace engine
