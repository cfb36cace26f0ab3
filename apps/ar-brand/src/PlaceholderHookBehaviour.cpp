/*
 * Makes the empty Hook callable by name, so an event can be bound to it without any effect.
 */
#include "PlaceholderHookBehaviour.h"

const engine::ClassInfo& PlaceholderHookBehaviour::Class() {
    static const engine::ClassInfo info =
        engine::ClassBuilder<PlaceholderHookBehaviour>("PlaceholderHookBehaviour")
            .base<engine::MonoBehaviour>()
            .method("Hook", &PlaceholderHookBehaviour::Hook)
            .build();
    return info;
}
