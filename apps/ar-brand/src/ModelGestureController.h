#pragma once

#include "ModelPoseController.h"

#include "engine/easytouch/Gesture.h"

#include <vector>

// Turns the gesture kit's events into actions on the product models: a one-finger drag on a
// tagged model rotates it about its centre, a tap sends it to its presentation pose or back
// home, a pinch scales every listed model.
class ModelGestureController : public engine::MonoBehaviour {
    ENGINE_CLASS(ModelGestureController)

    std::vector<engine::Ref<ModelPoseController>> Models;
    engine::Vector3 DragReferencePoint;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnModelTouchStart(const engine::easytouch::Gesture& gesture);
    void OnModelDrag(const engine::easytouch::Gesture& gesture);
    void OnModelTap(const engine::easytouch::Gesture& gesture);
    void OnModelPinchIn(const engine::easytouch::Gesture& gesture);
    void OnModelPinchOut(const engine::easytouch::Gesture& gesture);

    // Where the ray from the main camera through (x, y) hits the object's own collider within
    // 10000 units, or the zero vector.
    static engine::Vector3 RaycastPickedObject(const engine::Ref<engine::GameObject>& object, float x,
                                               float y);

private:
    void unsubscribe();
    static bool isModel(const engine::easytouch::Gesture& gesture);
};
