/*
 * Subscribes to the static EasyTouch events while enabled and passes them on to the models. A
 * touch start stores the point hit on a tagged model, and later drag events measure their rotation
 * from that stored point. Taps go through the picked model's ModelPoseController and respect its
 * Ready flag. Pinches ignore the picked object and act on the Models list.
 */
#include "ModelGestureController.h"

#include "engine/BuildData.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Time.h"
#include "engine/easytouch/EasyTouch.h"

using namespace engine;
using easytouch::EasyTouch;
using easytouch::Gesture;

const ClassInfo& ModelGestureController::Class() {
    static const ClassInfo info =
        ClassBuilder<ModelGestureController>("ModelGestureController")
            .base<MonoBehaviour>()
            .field("Models", &ModelGestureController::Models)
            .field("DragReferencePoint", &ModelGestureController::DragReferencePoint)
            .build();
    return info;
}

void ModelGestureController::OnEnable() {
    EasyTouch::On_PinchIn.add(this, &ModelGestureController::OnModelPinchIn);
    EasyTouch::On_PinchOut.add(this, &ModelGestureController::OnModelPinchOut);
    EasyTouch::On_Drag.add(this, &ModelGestureController::OnModelDrag);
    // Swipes share the drag handler, so both kinds of movement rotate a tagged model.
    EasyTouch::On_Swipe.add(this, &ModelGestureController::OnModelDrag);
    EasyTouch::On_TouchStart.add(this, &ModelGestureController::OnModelTouchStart);
    EasyTouch::On_SimpleTap.add(this, &ModelGestureController::OnModelTap);
}

void ModelGestureController::OnDisable() {
    unsubscribe();
}
void ModelGestureController::OnDestroy() {
    unsubscribe();
}

// Must mirror the list in OnEnable: a handler left behind would keep the static event pointing at
// a destroyed component. It runs from both OnDisable and OnDestroy, so the same handlers may be
// removed twice.
void ModelGestureController::unsubscribe() {
    EasyTouch::On_PinchIn.remove(this, &ModelGestureController::OnModelPinchIn);
    EasyTouch::On_PinchOut.remove(this, &ModelGestureController::OnModelPinchOut);
    EasyTouch::On_Drag.remove(this, &ModelGestureController::OnModelDrag);
    EasyTouch::On_Swipe.remove(this, &ModelGestureController::OnModelDrag);
    EasyTouch::On_TouchStart.remove(this, &ModelGestureController::OnModelTouchStart);
    EasyTouch::On_SimpleTap.remove(this, &ModelGestureController::OnModelTap);
}

// The null test comes first because a gesture can begin over no object at all.
bool ModelGestureController::isModel(const Gesture& g) {
    return g.pickedObject && g.pickedObject->tag() == BuildData::text("ModelTag");
}

// Tests only the given object's collider, so other objects in front of it do not block the ray.
// The object must carry a Collider itself.
Vector3 ModelGestureController::RaycastPickedObject(const Ref<GameObject>& object, float x, float y) {
    const Ray ray = Camera::main()->ScreenPointToRay({x, y, 0});
    RaycastHit hit;
    if (object->GetComponent<Collider>()->Raycast(ray, hit, 10000.0f))
        return hit.point;
    return Vector3::zero();
}

void ModelGestureController::OnModelTouchStart(const Gesture& g) {
    if (!isModel(g))
        return;
    DragReferencePoint = RaycastPickedObject(g.pickedObject, g.position.x, g.position.y);
}

void ModelGestureController::OnModelDrag(const Gesture& g) {
    if (g.touchCount > 1 || g.deltaPosition.sqrMagnitude() <= 0.0f || !isModel(g))
        return;
    const Vector3 hit = RaycastPickedObject(g.pickedObject, g.position.x, g.position.y);
    // When the finger has left the model, the reference point stands in for the hit; both arms are
    // then equal, the angle is 0 and the model does not turn.
    const Vector3 current = hit == Vector3::zero() ? DragReferencePoint : hit;
    auto t = g.pickedObject->transform();
    const Vector3 centre = t->position();
    const Vector3 a = DragReferencePoint - centre;
    const Vector3 b = current - centre;
    const float angle = Vector3::Angle(a, b);
    const Vector3 axis = Vector3::Cross(a, b);
    // The reference point stays fixed during a drag, so the angle acts as a speed: the farther the
    // finger is from its start, the faster the turn. With 30 degrees and a frame of 1/60 s, the
    // step is 30 * 6 / 60 = 3 degrees.
    t->RotateAround(centre, axis, angle * 6.0f * Time::deltaTime());
}

void ModelGestureController::OnModelTap(const Gesture& g) {
    if (!isModel(g))
        return;
    auto c = g.pickedObject->GetComponent<ModelPoseController>();
    // Ready is false during a move, so taps are ignored until ModelPoseController::Update reports
    // arrival.
    if (!c->Ready)
        return;
    if (!c->IsAtPresentationPose()) {
        c->MoveToPresentationPose();
    } else if (!c->ReturningHome && !c->MovingToPresentation) {
        // Sets the same two flags as ReturnToHomePose; the movement itself happens in the model's
        // Update.
        c->ReturningHome = true;
        c->Ready = false;
    }
}

// Half the pinch distance becomes a percentage: a deltaPinch of 10 gives a step of -5, which
// shrinks each model by 5 percent.
void ModelGestureController::OnModelPinchIn(const Gesture& g) {
    for (auto& m : Models)
        m->ApplyScaleStep(g.deltaPinch * -0.5f);
}

void ModelGestureController::OnModelPinchOut(const Gesture& g) {
    for (auto& m : Models)
        m->ApplyScaleStep(g.deltaPinch * 0.5f);
}
