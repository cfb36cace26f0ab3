#pragma once

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transform;

// A named object in the scene with a transform and components.
class GameObject : public Object {
    ENGINE_CLASS(GameObject)

    GameObject();
    // A new active game object with a transform, in the current scene.
    static Ref<GameObject> Create(const std::string& name = "New Game Object");

    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    Ref<Transform> transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activates or deactivates the object; OnEnable/OnDisable reach its components and those of
    // its children at once (a deactivation also stops their coroutines).
    void SetActive(bool value);

    template <class T> Ref<T> GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isAlive())
                return Ref<T>(t);
        return {};
    }
    template <class T> std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isAlive())
                out.emplace_back(t);
        return out;
    }
    // This object and its descendants, depth first; without includeInactive only objects that
    // are active in the hierarchy are searched.
    template <class T> Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        visit(includeInactive, [&](const GameObject& g) {
            if (!found)
                found = g.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T> std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        visit(includeInactive, [&](const GameObject& g) {
            for (auto& c : g.GetComponents<T>())
                out.push_back(c);
            return true;
        });
        return out;
    }
    Ref<Component> GetComponent(const ClassInfo& type) const;
    std::vector<Ref<Component>> components() const;

    // Adds a component (a component its class requires is added first when missing).
    template <class T> Ref<T> AddComponent() { return AddComponent(T::Class()).template as<T>(); }
    Ref<Component> AddComponent(const ClassInfo& type);

    // Calls the method of that name on every script component of this object that has it.
    void SendMessage(const std::string& method, const Value& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

private:
    friend class Engine;
    friend class SceneLoader;
    // Depth-first walk; f answers whether to go on.
    bool visit(bool includeInactive, const std::function<bool(const GameObject&)>& f) const;
    Ref<Component> attach(std::shared_ptr<Component> c); // detached construction

    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    std::vector<std::shared_ptr<Component>> components_;
    Ref<Transform> transform_;
    bool inScene_ = false;
};

} // namespace engine

#include "engine/Transform.h"

namespace engine {

template <class T> Ref<T> Component::GetComponent() const {
    return gameObject()->template GetComponent<T>();
}
template <class T> Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject()->template GetComponentInChildren<T>(includeInactive);
}

} // namespace engine
