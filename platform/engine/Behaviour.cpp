/*
 * Keeps a component's enabled flag and calls the enabledChanged hook only when setEnabled really
 * changes it; loading the field writes the flag directly, without the hook.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"

namespace engine {

const ClassInfo& Behaviour::Class() {
    static const ClassInfo info =
        ClassBuilder<Behaviour>("Behaviour").base<Component>().field("enabled", &Behaviour::enabled_).build();
    return info;
}

void Behaviour::setEnabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    enabledChanged();
}

bool Behaviour::isActiveAndEnabled() const {
    auto go = gameObject();
    return enabled_ && go && go->activeInHierarchy();
}

} // namespace engine
