/*
 * Builds the class table once, exposing the protected color_ as "color" for derived elements.
 */
#include "engine/GUIElement.h"

namespace engine {

const ClassInfo& GUIElement::Class() {
    static const ClassInfo info =
        ClassBuilder<GUIElement>("GUIElement").base<Behaviour>().field("color", &GUIElement::color_).build();
    return info;
}

} // namespace engine
