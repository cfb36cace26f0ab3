/*
 * Covers two components: a switcher that shows content for the current model, and a billboard that
 * follows the camera. The switcher tests build models with the fixture's helper and call
 * RefreshContent themselves, since its result depends on the state at that moment. The billboard
 * tests only run frames and read the resulting rotation.
 */
#include "KestovaTest.h"

#include "CameraFacingBillboard.h"
#include "TrackedContentSwitcher.h"

using namespace engine;

namespace {

class TrackedContent : public KestovaTest {
protected:
    // Builds a model with its own target and anchors. When it is not at the presentation pose it
    // stands one unit short of it, far outside the 0.05 tolerance.
    Ref<ModelPoseController> model(const std::string& name, bool visible, bool atPresentation) {
        auto root = make(name + "Target");
        auto pres = make(name + "Presentation", root, {0, 0, -2});
        auto m = make(name, root, atPresentation ? Vector3(0, 0, -2) : Vector3(0, 0, -1));
        auto p = m->AddComponent<ModelPoseController>();
        p->Model = m;
        p->PresentationAnchor = pres->transform();
        p->HomeAnchor = root->transform();
        p->ModelRenderer = m->AddComponent<Renderer>();
        p->ModelRenderer->setEnabled(visible);
        return p;
    }
};

} // namespace

TEST_F(TrackedContent, ContentShowsOnlyForTheVisibleCurrentModelAtItsPresentationPose) {
    struct Case {
        bool targetIsCurrent, visible, atPresentation, shown;
    };
    const Case cases[] = {{true, true, true, true},
                          {true, true, false, false},
                          {true, false, true, false},
                          {false, true, true, false},
                          {false, false, false, false}};
    for (const Case& c : cases) {
        auto current = model("Current", c.visible, c.atPresentation);
        // The other model is always visible and in place, so in the rows where it owns the item,
        // only its not being the current model can hide the content.
        auto other = model("Other", true, true);
        auto content = make("Content");
        auto go = make("Switcher");
        auto s = go->AddComponent<TrackedContentSwitcher>();
        s->CurrentModel = current;
        s->Items = {{c.targetIsCurrent ? current : other, content}};
        // Starts from the opposite state, so the refresh has to change something in every row.
        content->SetActive(!c.shown);
        s->RefreshContent();
        EXPECT_EQ(content->activeSelf(), c.shown) << c.targetIsCurrent << c.visible << c.atPresentation;
        // The switchers of earlier rounds have not been destroyed, so Instance has to name the
        // newest one.
        EXPECT_EQ(TrackedContentSwitcher::Instance, s);
    }
}

TEST_F(TrackedContent, RefreshFollowsArrivalAndHideAllHidesEverything) {
    auto current = model("Current", true, false);
    current->Model->transform()->setLocalPosition({0, 0, 0});
    auto a = make("A"), b = make("B");
    auto s = make("Switcher")->AddComponent<TrackedContentSwitcher>();
    s->CurrentModel = current;
    s->Items = {{current, a}, {current, b}};
    current->MoveToPresentationPose();
    // At 10 units/s this frame covers 1 of the 2 units. The ten frames further down are more than
    // the rest of the way needs.
    Engine::get().tick(0.1f);
    s->RefreshContent();
    EXPECT_FALSE(a->activeSelf()); // still on its way
    for (int i = 0; i < 10; ++i)
        Engine::get().tick(0.1f);
    s->RefreshContent();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    s->HideAllContent();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(TrackedContent, AnItemWithoutContentStopsTheRefreshThere) {
    auto current = model("Current", true, true);
    auto a = make("A"), c = make("C");
    a->SetActive(false);
    c->SetActive(false);
    auto s = make("Switcher")->AddComponent<TrackedContentSwitcher>();
    s->CurrentModel = current;
    // Items are handled in order: the first is shown, the empty one throws, and the third is never
    // reached, so `c` keeps the inactive state set above.
    s->Items = {{current, a}, {current, {}}, {current, c}};
    LogCapture log;
    // Called through the engine, the exception ends up in the log; a direct call would throw it
    // into the test.
    Engine::get().invoke(s.get(), [&] { s->RefreshContent(); });
    EXPECT_EQ(log.count(LogType::Exception), 1u);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(c->activeSelf());
}

TEST_F(TrackedContent, BillboardTurnsItsUpAxisTowardsTheCamera) {
    auto cam = camera();
    auto sign = make("Sign", {}, {0, 0, 0});
    // A tilted start makes sure that the billboard itself produces the expected direction.
    sign->transform()->setEulerAngles({10, 20, 30});
    sign->AddComponent<CameraFacingBillboard>();
    struct Case {
        Vector3 cameraEuler;
    };
    // With a camera angle of zero, forward is +z and the sign's up must become -z. At -90 the
    // camera looks straight up, so up must become -y, the exact opposite of the world's up. A turn
    // between opposite directions has no unique axis, which is where NaN could arise; hence the
    // finite check.
    const Case cases[] = {{{90, 0, 0}}, {{0, 0, 0}}, {{-90, 0, 0}}, {{30, 45, 0}}};
    for (const Case& c : cases) {
        cam->transform()->setEulerAngles(c.cameraEuler);
        Engine::get().tick(0.02f);
        const Quaternion q = sign->transform()->rotation();
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        expectNear(sign->transform()->up(), -cam->transform()->forward());
    }
    cam->transform()->setEulerAngles({90, 0, 0}); // forward is -y: looking straight down
    Engine::get().tick(0.02f);
    // The sign was turned by the cases above, so ending at identity shows that the result does not
    // build on its previous rotation.
    EXPECT_EQ(sign->transform()->rotation(), Quaternion::identity());
}

TEST_F(TrackedContent, BillboardWithoutMainCameraFailsItsFrame) {
    // The fixture's camera() is not called here, so there is no main camera. The billboard is not
    // switched off by the failure and throws again in the second frame.
    make("Sign")->AddComponent<CameraFacingBillboard>();
    LogCapture log;
    Engine::get().tick(0.02f);
    Engine::get().tick(0.02f);
    EXPECT_EQ(log.count(LogType::Exception), 2u);
}
