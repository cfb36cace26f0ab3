/*
 * Starts, stops and counts a script's coroutines. Each start adds a shared Running entry to
 * coroutines_ and hands it to Engine, which resumes it; stopping works by flagging entries and
 * removing those not in the middle of a step.
 */
#include "engine/MonoBehaviour.h"

#include "engine/Debug.h"
#include "engine/Engine.h"

#include <algorithm>

namespace engine {

const ClassInfo& MonoBehaviour::Class() {
    static const ClassInfo info = ClassBuilder<MonoBehaviour>("MonoBehaviour").base<Behaviour>().build();
    return info;
}

void MonoBehaviour::enabledChanged() {
    Engine::get().enabledChanged(*this);
}

void MonoBehaviour::StartCoroutine(const std::string& methodName) {
    const CoroutineInfo* info = classInfo().findCoroutine(methodName);
    if (!info) {
        Debug::LogError("Coroutine '" + methodName + "' couldn't be started!", Ref<Object>(this));
        return;
    }
    StartCoroutine(info->start(*this), methodName);
}

void MonoBehaviour::StartCoroutine(Coroutine routine, const std::string& name) {
    auto go = gameObject().get();
    // Only the game object's state is checked, so a disabled component can still start coroutines.
    if (!go || !go->activeInHierarchy()) {
        Debug::LogError("Coroutine '" + name + "' couldn't be started because the game object '" +
                            this->name() + "' is inactive!",
                        Ref<Object>(this));
        return;
    }
    auto r = std::make_shared<Running>();
    r->name = name;
    r->routine = std::move(routine);
    // The entry is listed before its first step, so the coroutine can already be stopped by name
    // during that step.
    coroutines_.push_back(r);
    Engine::get().resumeCoroutine(*this, r);
}

// Stops every coroutine of that name, as a name may be started more than once. An entry marked
// running is only flagged, so a coroutine that stops itself is not dropped mid-step.
void MonoBehaviour::StopCoroutine(const std::string& methodName) {
    for (auto& r : coroutines_)
        if (r->name == methodName)
            r->stopped = true;
    std::erase_if(coroutines_, [](const auto& r) { return r->stopped && !r->running; });
}

void MonoBehaviour::StopAllCoroutines() {
    for (auto& r : coroutines_)
        r->stopped = true;
    std::erase_if(coroutines_, [](const auto& r) { return !r->running; });
}

// Flagged or finished entries may still be listed, so the size of the list would count too many.
std::size_t MonoBehaviour::runningCoroutineCount() const {
    return static_cast<std::size_t>(std::count_if(coroutines_.begin(), coroutines_.end(), [](const auto& r) {
        return !r->stopped && !r->routine.done();
    }));
}

} // namespace engine
