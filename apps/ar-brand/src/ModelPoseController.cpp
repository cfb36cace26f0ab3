/*
 * Moves one model between two anchors, driven by two flags. The request methods only set a flag
 * and clear Ready; Update then does the movement frame by frame, clears the flag on arrival and
 * sets Ready again. Requests made during a move are ignored, while ResetToHomePose jumps home at
 * once and cancels either move. Position and scale are copied between local spaces, so the model
 * and its anchors need matching parent spaces to line up.
 */
#include "ModelPoseController.h"

#include "engine/Time.h"

using namespace engine;

const ClassInfo& ModelPoseController::Class() {
    static const ClassInfo info =
        ClassBuilder<ModelPoseController>("ModelPoseController")
            .base<MonoBehaviour>()
            .field("Model", &ModelPoseController::Model)
            .field("AuxiliaryObject", &ModelPoseController::AuxiliaryObject)
            .field("PresentationAnchor", &ModelPoseController::PresentationAnchor)
            .field("HomeAnchor", &ModelPoseController::HomeAnchor)
            .field("MovingToPresentation", &ModelPoseController::MovingToPresentation)
            .field("ReturningHome", &ModelPoseController::ReturningHome)
            .field("ScaleUpperLimit", &ModelPoseController::ScaleUpperLimit)
            .field("ScaleLowerLimit", &ModelPoseController::ScaleLowerLimit)
            .field("Ready", &ModelPoseController::Ready)
            .field("ModelRenderer", &ModelPoseController::ModelRenderer)
            .method("MoveToPresentationPose", &ModelPoseController::MoveToPresentationPose)
            .method("ReturnToHomePose", &ModelPoseController::ReturnToHomePose)
            .method("ResetToHomePose", &ModelPoseController::ResetToHomePose)
            .method("ApplyScaleStep", &ModelPoseController::ApplyScaleStep)
            .method("MarkReadyA", &ModelPoseController::MarkReadyA)
            .method("MarkReadyB", &ModelPoseController::MarkReadyB)
            .build();
    return info;
}

void ModelPoseController::Update() {
    Transform* target;
    float speed;
    // ReturningHome is tested first and wins if both flags are set. The way home runs at 5 units
    // per second, the way out at 10.
    if (ReturningHome) {
        target = HomeAnchor.operator->();
        speed = 5.0f;
    } else if (MovingToPresentation) {
        target = PresentationAnchor.operator->();
        speed = 10.0f;
    } else {
        return;
    }
    const float d = Time::deltaTime();
    auto model = Model->transform();
    // MoveTowards covers a fixed distance per frame and stops exactly on the target: 2 units at
    // speed 10 take about 0.2 s. Slerp and Lerp instead cover a fraction of what remains, so
    // rotation and scale slow down as they get closer.
    model->setLocalPosition(Vector3::MoveTowards(model->localPosition(), target->localPosition(), d * speed));
    model->setRotation(Quaternion::Slerp(model->rotation(), target->rotation(), d * 20.0f));
    model->setLocalScale(Vector3::Lerp(model->localScale(), target->localScale(), d * 10.0f));
    // Position alone decides arrival. Rotation and scale may still be short of the target at that
    // moment, so they are set outright here. The flag cleared below is the one that chose the
    // target above.
    if (model->localPosition() == target->localPosition()) {
        model->setLocalPosition(target->localPosition());
        model->setEulerAngles(target->eulerAngles());
        model->setLocalScale(target->localScale());
        (ReturningHome ? ReturningHome : MovingToPresentation) = false;
        Ready = true;
    }
}

bool ModelPoseController::IsAtPresentationPose() const {
    return Vector3::Distance(Model->transform()->position(), PresentationAnchor->position()) < 0.05f;
}

bool ModelPoseController::IsModelVisible() const {
    return ModelRenderer->enabled();
}

void ModelPoseController::MoveToPresentationPose() {
    if (ReturningHome || MovingToPresentation)
        return;
    MovingToPresentation = true;
    Ready = false;
    // The model may be inactive before it is presented, so it is switched on as the move begins.
    Model->SetActive(true);
}

void ModelPoseController::ReturnToHomePose() {
    if (ReturningHome || MovingToPresentation)
        return;
    ReturningHome = true;
    Ready = false;
}

// Writes the home pose directly, without waiting for Update, and clears both flags so that the
// next Update does not pull the model away again.
void ModelPoseController::ResetToHomePose() {
    auto model = Model->transform();
    model->setLocalPosition(HomeAnchor->localPosition());
    model->setEulerAngles(HomeAnchor->eulerAngles());
    model->setLocalScale(HomeAnchor->localScale());
    MovingToPresentation = false;
    ReturningHome = false;
    // The auxiliary object is optional; the other references are needed.
    if (AuxiliaryObject)
        AuxiliaryObject->gameObject()->SetActive(false);
}

void ModelPoseController::ApplyScaleStep(float step) {
    auto model = Model->transform();
    const Vector3 s = model->localScale();
    // Scales relative to the current size, so steps compound: a step of 5 takes 1.0 to 1.05, and
    // the next to 1.1025. At 1.48 it would give 1.554, which exceeds the default limit of 1.5, and
    // the whole vector is replaced by the upper limit.
    Vector3 n = s + s * step * 0.01f;
    if (n.x < ScaleLowerLimit.x)
        n = ScaleLowerLimit;
    else if (n.x > ScaleUpperLimit.x)
        n = ScaleUpperLimit;
    model->setLocalScale(n);
}

void ModelPoseController::MarkReadyA() {
    Ready = true;
}
void ModelPoseController::MarkReadyB() {
    Ready = true;
}
