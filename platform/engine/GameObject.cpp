/*
 * Builds game objects, looks up their components and walks their hierarchy. The object owns its
 * components through shared pointers, while parent and child links run through its Transform.
 * Activation and adding components by class are passed on to Engine, so their effects on the scene
 * are handled in one place.
 */
#include "engine/GameObject.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/MonoBehaviour.h"

namespace engine {

const ClassInfo& GameObject::Class() {
    static const ClassInfo info = ClassBuilder<GameObject>("GameObject").build();
    return info;
}

GameObject::GameObject() {
    name_ = "New Game Object";
}

Ref<GameObject> GameObject::Create(const std::string& name) {
    auto go = std::make_shared<GameObject>();
    go->setName(name);
    // The transform is attached before adopt, so the engine receives a complete object.
    go->attach(std::make_shared<Transform>());
    Engine::get().adopt(go);
    return Ref<GameObject>(go);
}

// Sets the back-reference and caches a Transform for transform(); it sends no messages itself.
Ref<Component> GameObject::attach(std::shared_ptr<Component> c) {
    c->gameObject_ = Ref<GameObject>(this);
    if (auto t = std::dynamic_pointer_cast<Transform>(c))
        transform_ = Ref<Transform>(t);
    components_.push_back(c);
    return Ref<Component>(c);
}

// One inactive ancestor is enough to make the object inactive; without a parent its own flag
// decides.
bool GameObject::activeInHierarchy() const {
    if (!activeSelf_)
        return false;
    auto t = transform_.get();
    auto p = t ? t->parent().get() : nullptr;
    return p ? p->gameObject()->activeInHierarchy() : true;
}

// Skipping an inactive object returns true, so its subtree is left out but its siblings are still
// visited. A false from f ends the whole walk, passing up through each level.
bool GameObject::visit(bool includeInactive, const std::function<bool(const GameObject&)>& f) const {
    if (!includeInactive && !activeInHierarchy())
        return true;
    if (!f(*this))
        return false;
    if (auto t = transform_.get())
        for (const auto& child : t->children())
            if (auto c = child.get(); c && !c->gameObject()->visit(includeInactive, f))
                return false;
    return true;
}

void GameObject::SetActive(bool value) {
    Engine::get().setActive(*this, value);
}

// isA also accepts derived classes; the first living match in order of attachment wins.
Ref<Component> GameObject::GetComponent(const ClassInfo& type) const {
    for (const auto& c : components_)
        if (c->isAlive() && c->classInfo().isA(type))
            return Ref<Component>(c);
    return {};
}

std::vector<Ref<Component>> GameObject::components() const {
    std::vector<Ref<Component>> out;
    for (const auto& c : components_)
        if (c->isAlive())
            out.emplace_back(c);
    return out;
}

Ref<Component> GameObject::AddComponent(const ClassInfo& type) {
    return Engine::get().addComponent(*this, type);
}

void GameObject::SendMessage(const std::string& method, const Value& arg, SendMessageOptions options) const {
    bool received = false;
    // components() returns a separate list, so a receiver that adds a component does not disturb
    // this loop. Disabled components are called too.
    for (auto& c : components()) {
        const MethodInfo* m = c->classInfo().findMethod(method);
        if (!m)
            continue;
        received = true;
        m->invoke(*c, arg);
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + method + " has no receiver!",
                        Ref<Object>(const_cast<GameObject*>(this)));
}

} // namespace engine
