/*
 * Forwards a component's name, tag and message calls to its game object, so the components of one
 * object share them.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

const ClassInfo& Component::Class() {
    static const ClassInfo info = ClassBuilder<Component>("Component").build();
    return info;
}

Ref<Transform> Component::transform() const {
    return gameObject()->transform();
}
std::string Component::name() const {
    // An unattached component has an empty name; the other forwarders go straight through
    // gameObject() and need an owner.
    auto go = gameObject_.get();
    return go ? go->name() : std::string();
}
void Component::setName(const std::string& name) {
    gameObject()->setName(name);
}
const std::string& Component::tag() const {
    return gameObject()->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject()->CompareTag(tag);
}

void Component::SendMessage(const std::string& method, const Value& arg, SendMessageOptions options) const {
    gameObject()->SendMessage(method, arg, options);
}

} // namespace engine
