#pragma once

#include "engine/ClassInfo.h"
#include "engine/Debug.h"
#include "engine/MonoBehaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The headless engine: the current scene's objects, the frame loop and the message order.
// One instance for the program (Engine::get()); the static facades (Time, SceneManager,
// Object::Destroy...) reach it. See docs/engine.md for the order of a frame.
class Engine {
public:
    static Engine& get();

    // Runs one frame of dt seconds (before the time scale).
    void tick(float dt);
    // Drops the scene, pending loads, queued input, time and log-free state (tests, start-up).
    void reset();

    // Runs f as one engine message sent to context: an exception it raises is logged with the
    // context object and ends only this message.
    template <class F> void invoke(const Object* context, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Debug::LogException(e, context);
        }
    }

    // Input for the next frame: run in its input step, before Update.
    void queueInput(std::function<void()> event);

    // Scenes.
    void requestSceneLoad(const std::string& name);
    void loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return sceneName_; }
    std::vector<Ref<GameObject>> rootObjects() const;
    std::vector<Ref<GameObject>> allObjects() const;
    // The first active game object of that name, searched depth-first from the roots.
    Ref<GameObject> find(const std::string& name) const;
    // Like find, inactive objects included.
    Ref<GameObject> findIncludingInactive(const std::string& name) const;

    // Object life (used by GameObject, Object and the scene loader).
    void adopt(const std::shared_ptr<GameObject>& root);
    void destroyLater(const Ref<Object>& obj);
    Ref<GameObject> instantiate(const GameObject& original);
    Ref<Component> addComponent(GameObject& go, const ClassInfo& type);
    void setActive(GameObject& go, bool value);
    void enabledChanged(MonoBehaviour& b);
    void resumeCoroutine(MonoBehaviour& b, const std::shared_ptr<MonoBehaviour::Running>& r);

    // Clock.
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float time() const { return static_cast<float>(time_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    // The scaled clock as it is kept: summed in double, so that waits end on the frame their
    // length gives however long the program runs (a float sum drifts by a frame within seconds).
    double exactTime() const { return time_; }
    long frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Called by reset(), for kits with static state.
    void addResetHook(std::function<void()> hook);

private:
    Engine();
    void registerTree(GameObject& go);
    void activate(GameObject& root);
    // Awake (once) and OnEnable for each, in the given order.
    void wake(const std::vector<MonoBehaviour*>& behaviours);
    Ref<GameObject> findObject(const std::string& name, bool includeInactive) const;
    void deactivate(GameObject& root);
    void destroyNow(Object* obj);
    void destroyGameObject(GameObject& go);
    void destroyComponent(Component& c);
    void unloadScene();
    void runStarts();
    void runUpdates();
    void runCoroutines();
    void runGUI();
    void mouseDown();
    std::vector<MonoBehaviour*> behavioursIn(GameObject& root, bool activeOnly) const;

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Ref<MonoBehaviour>> behaviours_; // by execution order, then creation
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::function<void()>> pendingInput_;
    std::vector<std::function<void()>> resetHooks_;
    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    long serial_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0;
    long frameCount_ = 0;
};

} // namespace engine
