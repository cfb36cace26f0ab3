#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Renderer.h"

// Owns the pose of one product model: animates it between its home and presentation anchors,
// snaps it onto the anchor on arrival, scales it in percent steps within limits, and keeps the
// Ready gate that taps respect.
class ModelPoseController : public engine::MonoBehaviour {
    ENGINE_CLASS(ModelPoseController)

    engine::Ref<engine::GameObject> Model;
    engine::Ref<engine::Component> AuxiliaryObject;
    engine::Ref<engine::Transform> PresentationAnchor;
    engine::Ref<engine::Transform> HomeAnchor;
    bool MovingToPresentation = false;
    bool ReturningHome = false;
    engine::Vector3 ScaleUpperLimit{1.5f, 1.5f, 1.5f};
    engine::Vector3 ScaleLowerLimit{0.75f, 0.75f, 0.75f};
    bool Ready = true;
    engine::Ref<engine::Renderer> ModelRenderer;

    void Update() override;
    // Closer than 0.05 (world distance) to the presentation anchor.
    bool IsAtPresentationPose() const;
    bool IsModelVisible() const;
    void MoveToPresentationPose();
    void ReturnToHomePose();
    void ResetToHomePose();
    // Grows (or, negative, shrinks) the model by step percent; only x decides the clamp.
    void ApplyScaleStep(float step);
    void MarkReadyA();
    void MarkReadyB();
};
