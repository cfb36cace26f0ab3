/*
 * Raises EasyTouch events by hand and checks what ModelGestureController does to two product
 * models and a plain box. The fixture builds the scene and runs one frame; `at` then makes a
 * gesture whose screen position is projected from an object's world position, so that raycasts
 * through it meet the same object. Taps end in flags on a ModelPoseController, drags and swipes in
 * a rotation, pinches in a scale. The last test leaves the picking to the engine by queuing a bare
 * screen point.
 */
#include "KestovaTest.h"

#include "ModelGestureController.h"

#include "engine/BoxCollider.h"
#include "engine/Time.h"
#include "engine/easytouch/EasyTouch.h"

using namespace engine;
using easytouch::EasyTouch;
using easytouch::Gesture;

namespace {

// Both models carry the ProductModel tag, a collider and a pose controller, but only the first is
// in the controller's Models list. That lets the tests tell behaviour bound to the tag from
// behaviour bound to the list. The three objects stand 3 units apart.
class Gestures : public KestovaTest {
protected:
    void SetUp() override {
        KestovaTest::SetUp();
        cam = camera();
        for (int i = 0; i < 2; ++i) {
            auto root = make("Target" + std::to_string(i), {}, {i * 3.0f, 0, 0});
            auto home = make("Home", root);
            auto pres = make("Presentation", root, {0, 0, -2});
            auto m = make("Model" + std::to_string(i), root);
            m->setTag("ProductModel");
            m->AddComponent<BoxCollider>();
            auto p = m->AddComponent<ModelPoseController>();
            p->Model = m;
            p->HomeAnchor = home->transform();
            p->PresentationAnchor = pres->transform();
            p->ModelRenderer = m->AddComponent<Renderer>();
            models.push_back(m);
            poses.push_back(p);
        }
        plain = make("Plain", {}, {-3, 0, 0});
        plain->AddComponent<BoxCollider>();
        auto go = make("Gestures");
        controller = go->AddComponent<ModelGestureController>();
        controller->Models = {poses[0]};
        // The pose controllers have to be Ready once this frame is over: several tests tap a model
        // without setting the flag themselves.
        Engine::get().tick(0.02f);
    }
    // Without a picked object the position comes from a fixed point at height 20, so the gesture
    // still has coordinates while pickedObject stays empty. The offset is added after the
    // projection and so counts in screen units, not world units.
    Gesture at(const Ref<GameObject>& picked, Vector2 offset = {}) {
        Gesture g;
        const Vector3 s =
            cam->WorldToScreenPoint(picked ? picked->transform()->position() : Vector3(0, 20, 0));
        g.position = Vector2{s.x, s.y} + offset;
        g.pickedObject = picked;
        return g;
    }
    Ref<Camera> cam;
    std::vector<Ref<GameObject>> models;
    std::vector<Ref<ModelPoseController>> poses;
    Ref<GameObject> plain;
    Ref<ModelGestureController> controller;
};

} // namespace

TEST_F(Gestures, TapTable) {
    struct Case {
        const char* what;
        bool tagged, ready, atPresentation, resting;
        bool wantMoving, wantReturning;
    };
    const Case cases[] = {
        {"untagged object", false, true, false, true, false, false},
        {"not ready", true, false, false, true, false, false},
        {"resting at home", true, true, false, true, true, false},
        {"resting at presentation", true, true, true, true, false, true},
        {"at presentation, still moving", true, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This model is not in controller->Models, so the table also shows that a tap does not
        // need the list.
        auto& p = poses[1];
        // For a model still on its way this presets the flag to true. The expected true in the
        // last case is therefore this preset left untouched, not a move the tap began.
        p->MovingToPresentation = !c.resting;
        p->ReturningHome = false;
        p->Ready = c.ready;
        models[1]->setTag(c.tagged ? "ProductModel" : "Untagged");
        // Model and presentation anchor share a parent, so the anchor's local offset (0, 0, -2)
        // puts the model exactly on the presentation pose. No frame runs between the cases, so
        // nothing animates away from it.
        models[1]->transform()->setLocalPosition(c.atPresentation ? Vector3(0, 0, -2) : Vector3::zero());
        EasyTouch::On_SimpleTap.raise(at(models[1]));
        EXPECT_EQ(p->MovingToPresentation, c.wantMoving);
        EXPECT_EQ(p->ReturningHome, c.wantReturning);
    }
    EasyTouch::On_SimpleTap.raise(at({})); // nothing picked: nothing happens, no error
}

TEST_F(Gestures, TapOnATaggedObjectWithoutPoseControllerFailsOnlyThatTap) {
    plain->setTag("ProductModel");
    // The capture must exist before the tap that fails. The second tap then proves that the
    // exception neither escaped from raise nor unhooked the handler.
    LogCapture log;
    EasyTouch::On_SimpleTap.raise(at(plain));
    EXPECT_EQ(log.count(LogType::Exception), 1u);
    EasyTouch::On_SimpleTap.raise(at(models[0]));
    EXPECT_TRUE(poses[0]->MovingToPresentation);
}

TEST_F(Gestures, DragRotatesFromTheTouchStartPointOnlyWhenTheFingerMoves) {
    auto t = models[0]->transform();
    // The touch begins 10 units left of the projected centre and the drags below end 10 units
    // right of it, which leaves a real angle between the two hit points.
    EasyTouch::On_TouchStart.raise(at(models[0], {-10, 0}));
    const Vector3 reference = controller->DragReferencePoint;
    // The model stands at the origin, but a hit lies on the surface of its box, so a stored hit
    // cannot be zero.
    EXPECT_NE(reference, Vector3::zero());

    Gesture still = at(models[0], {10, 0});
    // The position differs from the touch start, so the zero delta alone is what keeps the model
    // from turning.
    still.deltaPosition = {0, 0};
    EasyTouch::On_Drag.raise(still);
    EXPECT_EQ(t->rotation(), Quaternion::identity());

    Gesture twoFingers = at(models[0], {10, 0});
    twoFingers.deltaPosition = {5, 0};
    twoFingers.touchCount = 2;
    EasyTouch::On_Drag.raise(twoFingers);
    EXPECT_EQ(t->rotation(), Quaternion::identity());

    Gesture moved = at(models[0], {10, 0});
    moved.deltaPosition = {5, 0};
    EasyTouch::On_Drag.raise(moved);
    const Quaternion afterDrag = t->rotation();
    EXPECT_NE(afterDrag, Quaternion::identity());
    // The touch-start point turns towards the point now under the finger.
    const Vector3 centre = t->position();
    const Vector3 under =
        ModelGestureController::RaycastPickedObject(models[0], moved.position.x, moved.position.y);
    EXPECT_LT(Vector3::Distance(centre + afterDrag * (reference - centre), under),
              Vector3::Distance(reference, under));
    // The reference stays where the touch began, so replaying the same gesture adds another step
    // of rotation. The swipe below relies on that.
    EXPECT_TRUE(controller->DragReferencePoint == reference);
    // By 6 x the angle between the two points (seen from the centre) x the frame time; `under`
    // is measured on the turned box, hence the tolerance.
    const float want = Vector3::Angle(reference - centre, under - centre) * 6.0f * Time::deltaTime();
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), afterDrag), want, 0.1f);

    EasyTouch::On_Swipe.raise(moved); // swipes run the same handler
    EXPECT_NE(t->rotation(), afterDrag);
}

TEST_F(Gestures, DragFromEmptySpaceUsesThePreviousReferencePoint) {
    EasyTouch::On_TouchStart.raise(at({}));
    EasyTouch::On_TouchStart.raise(at(plain));
    // Neither a touch on nothing nor one on an untagged object stores a reference point.
    EXPECT_TRUE(controller->DragReferencePoint == Vector3::zero());
    Gesture g = at(models[0], {20, 0});
    g.deltaPosition = {3, 0};
    EasyTouch::On_Drag.raise(g); // reference at the origin: a rotation about the model's centre
    // The model's centre is at the origin as well, so reference minus centre is the zero vector,
    // which has no direction. A division by its length would show up here as NaN.
    EXPECT_TRUE(std::isfinite(models[0]->transform()->rotation().w));
}

TEST_F(Gestures, PinchScalesOnlyTheListedModels) {
    Gesture out;
    // No object is picked here: the pinch reaches its models through the list alone, and models[1]
    // keeps its scale in spite of its tag.
    out.touchCount = 2;
    out.deltaPinch = 20; // +10 %
    EasyTouch::On_PinchOut.raise(out);
    expectNear(models[0]->transform()->localScale(), {1.1f, 1.1f, 1.1f});
    expectNear(models[1]->transform()->localScale(), {1, 1, 1});
    Gesture in = out;
    in.deltaPinch = 10; // -5 %
    EasyTouch::On_PinchIn.raise(in);
    // The steps multiply: 1.1 x 0.95 = 1.045, whereas adding the percentages would give 1.05.
    expectNear(models[0]->transform()->localScale(), {1.045f, 1.045f, 1.045f});
}

TEST_F(Gestures, NothingReachesTheModelsAfterDisableOrDestroy) {
    // The events are static and outlive the controller, so a handler left behind would still be
    // called after its owner is gone. An exact count of 1 also rules out a double subscription.
    EXPECT_EQ(EasyTouch::On_Drag.handlerCount(), 1u);
    EXPECT_EQ(EasyTouch::On_Swipe.handlerCount(), 1u);
    controller->setEnabled(false);
    for (auto* e : {&EasyTouch::On_TouchStart, &EasyTouch::On_SimpleTap, &EasyTouch::On_Drag,
                    &EasyTouch::On_Swipe, &EasyTouch::On_PinchIn, &EasyTouch::On_PinchOut})
        EXPECT_EQ(e->handlerCount(), 0u);
    EasyTouch::On_SimpleTap.raise(at(models[0]));
    EXPECT_FALSE(poses[0]->MovingToPresentation);

    controller->setEnabled(true);
    EXPECT_EQ(EasyTouch::On_SimpleTap.handlerCount(), 1u);
    Object::Destroy(controller->gameObject());
    // Gives the destruction a frame to take effect before the handlers are counted.
    Engine::get().tick(0.02f);
    EXPECT_EQ(EasyTouch::On_SimpleTap.handlerCount(), 0u);
}

TEST_F(Gestures, ScriptedTapPicksTheModelUnderTheScreenPoint) {
    const Vector3 s = cam->WorldToScreenPoint(models[1]->transform()->position());
    // Only a screen point goes in, so the engine has to find the object itself during the next
    // frame. At 10 units/s that 0.02 s frame covers at most 0.2 of the 2 units to the anchor, so
    // the flag is still set when it is checked.
    EasyTouch::QueueTap({s.x, s.y});
    Engine::get().tick(0.02f);
    EXPECT_TRUE(poses[1]->MovingToPresentation);
    EXPECT_FALSE(poses[0]->MovingToPresentation);
}
