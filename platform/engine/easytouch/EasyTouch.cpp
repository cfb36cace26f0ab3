/*
 * Turns fed touches, drags and pinches into gesture events. The Queue methods only hand a closure
 * to the engine's input queue; the gesture is built and raised when that closure runs. The events
 * are static and shared by the whole program, so handlers stay across scenes until they are
 * removed, cleared or lose their owner.
 */
#include "engine/easytouch/EasyTouch.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

namespace engine::easytouch {

GestureEvent EasyTouch::On_TouchStart;
GestureEvent EasyTouch::On_SimpleTap;
GestureEvent EasyTouch::On_Drag;
GestureEvent EasyTouch::On_Swipe;
GestureEvent EasyTouch::On_PinchIn;
GestureEvent EasyTouch::On_PinchOut;

Ref<GameObject> EasyTouch::Pick(const Vector2& screen) {
    auto cam = Camera::main();
    if (!cam)
        return {};
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y, 0}), hit))
        return {};
    return hit.collider->gameObject();
}

void EasyTouch::QueueTouchStart(const Vector2& screen) {
    Engine::get().queueInput([screen] {
        Gesture g;
        g.position = screen;
        // Picking inside the closure tests the scene as it is when the input is handled, not when
        // it was queued.
        g.pickedObject = Pick(screen);
        On_TouchStart.raise(g);
    });
}

void EasyTouch::QueueTap(const Vector2& screen) {
    Engine::get().queueInput([screen] {
        Gesture g;
        g.position = screen;
        g.pickedObject = Pick(screen);
        // A tap reports its touch start first, with the same gesture and picked object.
        On_TouchStart.raise(g);
        On_SimpleTap.raise(g);
    });
}

// The caller supplies the picked object, so a drag can keep its first object after the finger has
// left it.
void EasyTouch::QueueDragStep(const Vector2& screen, const Vector2& delta, const Ref<GameObject>& picked,
                              bool swipe) {
    Engine::get().queueInput([=] {
        Gesture g;
        g.position = screen;
        g.deltaPosition = delta;
        g.pickedObject = picked;
        (swipe ? On_Swipe : On_Drag).raise(g);
    });
}

void EasyTouch::QueuePinchStep(float delta) {
    Engine::get().queueInput([delta] {
        Gesture g;
        g.touchCount = 2;
        // The sign only selects the event: -12 raises On_PinchIn with deltaPinch 12. Zero counts
        // as On_PinchOut.
        g.deltaPinch = std::fabs(delta);
        (delta < 0 ? On_PinchIn : On_PinchOut).raise(g);
    });
}

void EasyTouch::clearAll() {
    for (GestureEvent* e : {&On_TouchStart, &On_SimpleTap, &On_Drag, &On_Swipe, &On_PinchIn, &On_PinchOut})
        e->clear();
}

} // namespace engine::easytouch
