/*
 * Steps a ModelPoseController through frames of fixed length and compares the model with its two
 * anchors. A request sets a flag, the following frames move the model, and arrival snaps it to the
 * anchor and clears the flag. Frame times are chosen so that distances and easing factors come out
 * as round numbers. The later tests cover the calls that work without an animation: scale steps,
 * the pose check and the reset.
 */
#include "KestovaTest.h"

#include "ModelPoseController.h"

using namespace engine;

namespace {

class ModelPose : public KestovaTest {
protected:
    void SetUp() override {
        KestovaTest::SetUp();
        target = make("Target");
        home = make("Home", target);
        // The presentation anchor differs from home in position, rotation and scale, so a part of
        // the pose that was not carried over shows up. The anchors and the model are siblings,
        // which makes their local positions directly comparable.
        presentation = make("Presentation", target, {0, 0, -1});
        presentation->transform()->setEulerAngles({0, 90, 0});
        presentation->transform()->setLocalScale({2, 2, 2});
        model = make("Model", target);
        pose = model->AddComponent<ModelPoseController>();
        pose->Model = model;
        pose->HomeAnchor = home->transform();
        pose->PresentationAnchor = presentation->transform();
        pose->ModelRenderer = model->AddComponent<Renderer>();
        Engine::get().tick(0.025f);
    }
    // Runs frames until both animation flags are clear and returns how many it took. The limit
    // turns an animation that never ends into a wrong count instead of a hang.
    int framesUntilRest(float dt, int limit = 100) {
        int n = 0;
        while ((pose->MovingToPresentation || pose->ReturningHome) && n < limit) {
            Engine::get().tick(dt);
            ++n;
        }
        return n;
    }
    Ref<GameObject> target, home, presentation, model;
    Ref<ModelPoseController> pose;
};

} // namespace

TEST_F(ModelPose, MovesAtConstantSpeedAndSnapsOnArrival) {
    pose->MoveToPresentationPose();
    EXPECT_FALSE(pose->Ready);
    // Each frame covers 10 x 0.025 = 0.25 units, so the fourth one arrives.
    EXPECT_EQ(framesUntilRest(0.025f), 4); // 1 unit at 10 units/s
    EXPECT_TRUE(pose->Ready);
    auto t = model->transform();
    EXPECT_TRUE(t->localPosition() == presentation->transform()->localPosition());
    EXPECT_EQ(t->rotation(), presentation->transform()->rotation()); // snapped, not still easing
    EXPECT_TRUE(t->localScale() == Vector3(2, 2, 2));

    pose->ReturnToHomePose();
    // The way back covers 5 x 0.025 = 0.125 units a frame and needs twice as many.
    EXPECT_EQ(framesUntilRest(0.025f), 8); // 1 unit at 5 units/s
    EXPECT_TRUE(t->localPosition() == Vector3::zero());
    EXPECT_TRUE(t->localScale() == Vector3::one());
    EXPECT_EQ(t->rotation(), Quaternion::identity());
}

TEST_F(ModelPose, TheSnapLandsOnAnAnchorTiltedAHairFromThePole) {
    // Close to a pitch of 90 degrees, yaw and roll turn about almost the same axis, so a rotation
    // passed through Euler angles loses precision. The comparison uses the angle between the
    // quaternions for that reason.
    for (float tilt : {89.8f, -89.9f, 90.2f}) {
        presentation->transform()->setRotation(Quaternion::Euler(tilt, 35, 20));
        pose->MoveToPresentationPose();
        framesUntilRest(0.025f);
        EXPECT_LT(Quaternion::Angle(model->transform()->rotation(), presentation->transform()->rotation()),
                  1e-3f)
            << tilt;
        // Puts the model back home without an animation, so every tilt starts from the same pose.
        pose->ResetToHomePose();
    }
}

TEST_F(ModelPose, LongFramesEaseRotationAndScaleAllTheWay) {
    presentation->transform()->setLocalPosition({0, 0, -10}); // far: no arrival in one frame
    pose->MoveToPresentationPose();
    Engine::get().tick(0.05f);
    EXPECT_EQ(model->transform()->rotation(), presentation->transform()->rotation()); // factor 20 x 0.05 = 1
    // The scale factor is only 10 x 0.05 = 0.5 in this frame, so the scale is still on its way
    // while the rotation is done.
    EXPECT_LT(model->transform()->localScale().x, 2.0f);
    Engine::get().tick(0.1f);
    EXPECT_TRUE(model->transform()->localScale() == Vector3(2, 2, 2)); // factor 10 x 0.1 = 1
    // After 0.15 s the model has covered 1.5 of the 10 units. Only arrival ends the move, even
    // when rotation and scale have already reached their targets.
    EXPECT_TRUE(pose->MovingToPresentation);
}

TEST_F(ModelPose, RequestsAreIgnoredWhileAnAnimationRuns) {
    pose->MoveToPresentationPose();
    Engine::get().tick(0.025f);
    // One of the four frames has run, so the move is under way and neither request may change the
    // flags.
    pose->ReturnToHomePose();
    pose->MoveToPresentationPose();
    EXPECT_TRUE(pose->MovingToPresentation);
    EXPECT_FALSE(pose->ReturningHome);
    framesUntilRest(0.025f);
    pose->ReturnToHomePose();
    Engine::get().tick(0.025f);
    pose->MoveToPresentationPose();
    EXPECT_TRUE(pose->ReturningHome);
    EXPECT_FALSE(pose->MovingToPresentation);
}

TEST_F(ModelPose, TheHomeBranchTakesPrecedenceAndOnlyItsFlagClears) {
    model->transform()->setLocalPosition({0, 0, -0.5f});
    // The flags are set by hand because the request methods refuse to start a second animation
    // while one is running.
    pose->MovingToPresentation = true;
    pose->ReturningHome = true;
    Engine::get().tick(0.025f);
    expectNear(model->transform()->localPosition(), {0, 0, -0.375f}); // towards home at 5 units/s
    // Three more steps of 0.125 take the model from -0.375 to exactly home. The loop ends there
    // because MovingToPresentation is still set.
    for (int i = 0; i < 3; ++i)
        Engine::get().tick(0.025f);
    EXPECT_FALSE(pose->ReturningHome); // arrived home
    EXPECT_TRUE(pose->MovingToPresentation);
    EXPECT_TRUE(model->transform()->localPosition() == Vector3::zero());
}

TEST_F(ModelPose, MoveToPresentationActivatesTheModel) {
    model->SetActive(false);
    pose->MoveToPresentationPose();
    EXPECT_TRUE(model->activeSelf());
}

// The step is a percentage of the current scale, and x alone decides whether the limits 0.75 and
// 1.5 apply. From (1.2, 3, 3), +10 gives x = 1.32, which is in range, so y and z stay at 3.3. From
// (0.8, 0.1, 5), -10 gives x = 0.72, so all three axes become 0.75.
TEST_F(ModelPose, ScaleStepsClampOnXOnly) {
    struct Case {
        float step;
        Vector3 from, want;
    };
    const Case cases[] = {
        {10, {1, 1, 1}, {1.1f, 1.1f, 1.1f}},           {10, {1.45f, 1, 1}, {1.5f, 1.5f, 1.5f}},
        {10, {1.2f, 3, 3}, {1.32f, 3.3f, 3.3f}},       {-50, {1, 1, 1}, {0.75f, 0.75f, 0.75f}},
        {-10, {0.8f, 0.1f, 5}, {0.75f, 0.75f, 0.75f}}, {0, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        model->transform()->setLocalScale(c.from);
        pose->ApplyScaleStep(c.step);
        SCOPED_TRACE(c.step);
        expectNear(model->transform()->localScale(), c.want);
    }
}

TEST_F(ModelPose, PresentationPoseIsStrictlyWithinFiveHundredths) {
    // A distance of exactly 0.05 does not count as being there. The offset lies along x, where the
    // anchor's own coordinate is 0, so rounding does not blur the limit.
    model->transform()->setPosition(presentation->transform()->position() + Vector3(0.05f, 0, 0));
    EXPECT_FALSE(pose->IsAtPresentationPose());
    model->transform()->setPosition(presentation->transform()->position() + Vector3(0.0499f, 0, 0));
    EXPECT_TRUE(pose->IsAtPresentationPose());
}

TEST_F(ModelPose, ResetSnapsHomeAndLeavesReadyAlone) {
    auto aux = make("Aux");
    pose->AuxiliaryObject = aux->AddComponent<Renderer>();
    pose->MoveToPresentationPose();
    Engine::get().tick(0.025f);
    pose->ResetToHomePose();
    EXPECT_FALSE(pose->MovingToPresentation);
    EXPECT_FALSE(pose->Ready);
    EXPECT_TRUE(model->transform()->localPosition() == Vector3::zero());
    // The field holds a Renderer, yet it is the renderer's whole game object that gets switched
    // off.
    EXPECT_FALSE(aux->activeSelf());
    Engine::get().tick(0.025f);
    EXPECT_TRUE(model->transform()->localPosition() == Vector3::zero()); // the animation stopped
    // The request cleared Ready, and the reset ended the move without the arrival that would have
    // set it again. Until a call like this one the model stays not ready, and taps on it are
    // ignored.
    pose->MarkReadyB();
    EXPECT_TRUE(pose->Ready);

    pose->AuxiliaryObject = {};
    pose->ResetToHomePose(); // without the companion: only the snap
    EXPECT_TRUE(model->transform()->localPosition() == Vector3::zero());
}

TEST_F(ModelPose, AMissingAnchorFailsEachAnimatedFrame) {
    pose->MoveToPresentationPose();
    presentation->transform()->SetParent(nullptr, true);
    Object::Destroy(presentation);
    Engine::get().tick(0.025f);
    // The capture starts after the frame that follows Destroy, so it counts just the two frames
    // below, with one exception each.
    LogCapture log;
    Engine::get().tick(0.025f);
    Engine::get().tick(0.025f);
    EXPECT_EQ(log.count(LogType::Exception), 2u);
    EXPECT_EQ(log.entries()[0].contextName, "Model");
    // The exception leaves the flag set, which is why the failure comes back with the next frame.
    EXPECT_TRUE(pose->MovingToPresentation);
}
