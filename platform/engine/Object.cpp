/*
 * Gives each object an id from a program-wide counter and hands destruction and cloning over to
 * the one Engine instance.
 */
#include "engine/Object.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
// The counter is raised before it is returned, so ids start at 1.
int nextInstanceId() {
    static int next = 0;
    return ++next;
}
} // namespace

Object::Object() : instanceId_(nextInstanceId()) {}
Object::~Object() = default;

const std::string& Object::className() const {
    return classInfo().name;
}

void Object::Destroy(const Ref<Object>& obj) {
    Engine::get().destroyLater(obj);
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& original) {
    return Engine::get().instantiate(*original);
}

} // namespace engine
