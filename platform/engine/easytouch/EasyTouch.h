#pragma once

#include "engine/easytouch/GestureEvent.h"

namespace engine::easytouch {

// The gesture kit's static events.
struct EasyTouch {
    static GestureEvent On_TouchStart;
    static GestureEvent On_SimpleTap;
    static GestureEvent On_Drag;
    static GestureEvent On_Swipe;
    static GestureEvent On_PinchIn;
    static GestureEvent On_PinchOut;

    // The object whose collider is nearest under a screen point (a ray from the main camera).
    static Ref<GameObject> Pick(const Vector2& screen);
    // Headless feeding: the events of one frame, raised in that frame's input step.
    static void QueueTap(const Vector2& screen);
    static void QueueTouchStart(const Vector2& screen);
    static void QueueDragStep(const Vector2& screen, const Vector2& delta, const Ref<GameObject>& picked,
                              bool swipe);
    static void QueuePinchStep(float delta); // negative: fingers closing
    static void clearAll();
};

} // namespace engine::easytouch
