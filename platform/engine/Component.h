/*
 * Declares the base for whatever is attached to a game object, holding the link to its owner and
 * passing name, tag and messages on to it.
 */
#pragma once

#include "engine/ClassInfo.h"
#include "engine/Ref.h"
#include "engine/Value.h"

#include <string>
#include <vector>

namespace engine {

// Declared only; code that uses their members includes GameObject.h, as Component.cpp does.
class GameObject;
class Transform;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Something attached to a game object.
class Component : public Object {
    ENGINE_CLASS(Component)

    Ref<GameObject> gameObject() const { return gameObject_; }
    Ref<Transform> transform() const;
    std::string name() const override;
    void setName(const std::string& name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> Ref<T> GetComponent() const;
    template <class T> Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    void SendMessage(const std::string& method, const Value& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

private:
    friend class GameObject;
    friend class Engine;
    // There is no setter, so the link can be changed only here and by the two friends.
    Ref<GameObject> gameObject_;
};

} // namespace engine
