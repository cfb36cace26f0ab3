#pragma once

#include <memory>
#include <string>

namespace engine {

class ClassInfo;
class GameObject;
template <class T> class Ref;

// Base of everything the engine owns: game objects and components. An object is alive until the
// engine destroys it (at the end of the frame in which Destroy was called); references to it
// then test as none.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    virtual std::string name() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    int hideFlags() const { return hideFlags_; }
    void setHideFlags(int flags) { hideFlags_ = flags; }

    bool isAlive() const { return !destroyed_; }
    virtual const ClassInfo& classInfo() const = 0;
    const std::string& className() const;

    // Destroys the object at the end of the current frame (a game object with its children).
    static void Destroy(const Ref<Object>& obj);
    // A deep copy of a game object and its children; references inside the copy point into the copy.
    static Ref<GameObject> Instantiate(const Ref<GameObject>& original);

protected:
    std::string name_;

private:
    friend class Engine;
    bool destroyed_ = false;
    int instanceId_;
    int hideFlags_ = 0;
};

} // namespace engine
