#pragma once

#include "engine/MonoBehaviour.h"

// An empty placeholder component with one empty hook.
class PlaceholderHookBehaviour : public engine::MonoBehaviour {
    ENGINE_CLASS(PlaceholderHookBehaviour)

    PlaceholderHookBehaviour() = default;
    void Hook() {}
};
