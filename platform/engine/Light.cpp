/*
 * Builds the class table once, binding "intensity" to the raw member, not the clamping getter.
 */
#include "engine/Light.h"

namespace engine {

const ClassInfo& Light::Class() {
    static const ClassInfo info =
        ClassBuilder<Light>("Light").base<Behaviour>().field("intensity", &Light::intensity_).build();
    return info;
}

} // namespace engine
