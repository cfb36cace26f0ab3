/*
 * Delivers a gesture to the live handlers in the order they were added.
 */
#include "engine/easytouch/GestureEvent.h"

#include "engine/Engine.h"

namespace engine::easytouch {

void GestureEvent::raise(const Gesture& g) {
    std::erase_if(handlers_, [](const Handler& h) { return !h.owner; });
    // Handlers may add or remove entries while running; such changes take effect from the next
    // raise.
    const auto snapshot = handlers_;
    for (const auto& h : snapshot)
        if (h.owner)
            Engine::get().invoke(h.owner.get(), [&] { h.call(g); });
}

std::size_t GestureEvent::handlerCount() {
    std::erase_if(handlers_, [](const Handler& h) { return !h.owner; });
    return handlers_.size();
}

} // namespace engine::easytouch
