#pragma once

#include "engine/MonoBehaviour.h"

// An empty placeholder component.
class PlaceholderBehaviour : public engine::MonoBehaviour {
    ENGINE_CLASS(PlaceholderBehaviour)

    PlaceholderBehaviour() = default;
};
