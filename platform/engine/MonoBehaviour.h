#pragma once

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A script component. The engine sends it these messages in this order (docs/engine.md):
// Awake and OnEnable when its game object first becomes active, Start once before its first
// Update, Update every frame while enabled and active, OnGUI after the frame's coroutines,
// OnDisable when it is disabled or its object deactivated, OnDestroy when it is destroyed.
class MonoBehaviour : public Behaviour {
    ENGINE_CLASS(MonoBehaviour)

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnGUI() {}
    virtual void OnMouseDown() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Starts the coroutine of this class's table with that name; it runs at once up to its first
    // wait. Coroutines go on while the component is disabled and stop when its game object is
    // deactivated or destroyed.
    void StartCoroutine(const std::string& methodName);
    // Starts a coroutine directly, registered under a name for StopCoroutine.
    void StartCoroutine(Coroutine routine, const std::string& name);
    void StopCoroutine(const std::string& methodName);
    void StopAllCoroutines();
    std::size_t runningCoroutineCount() const;

protected:
    void enabledChanged() override;

private:
    friend class Engine;
    struct Running {
        std::string name;
        Coroutine routine;
        bool stopped = false;
        bool running = false;
    };
    std::vector<std::shared_ptr<Running>> coroutines_;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false; // OnEnable sent and OnDisable not yet
    long serial_ = 0;
};

} // namespace engine

#include "engine/GameObject.h"
