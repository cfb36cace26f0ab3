#pragma once

#include "engine/GameObject.h"
#include "engine/Vector2.h"

namespace engine::easytouch {

// What the gesture kit reports with each event.
struct Gesture {
    int touchCount = 1;           // fingers touching
    Vector2 position;             // screen position, pixels
    Vector2 deltaPosition;        // movement since the previous frame, pixels
    Ref<GameObject> pickedObject; // the object under the finger at touch start, or none
    float deltaPinch = 0;         // change of the finger distance since the previous frame (non-negative)
};

} // namespace engine::easytouch
