// The UI kit, the gesture kit's events and the recognition kit's handlers.
#include "Recorder.h"

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/easytouch/EasyTouch.h"
#include "engine/ngui/TweenPosition.h"
#include "engine/ngui/UIButton.h"
#include "engine/ngui/UICamera.h"
#include "engine/ngui/UISlider.h"
#include "engine/vuforia/DefaultTrackableEventHandler.h"
#include "engine/vuforia/ImageTargetBehaviour.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ngui;

namespace {

// Gives each test a fresh engine and one recorder named "r", whose calls appear in the journal as
// "r.Poke". The journal is shared by all recorders, so it is emptied before the recorder exists
// and again afterwards, to drop anything written while it was being added.
class Kits : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::get().reset();
        Recorder::journal().clear();
        recorder = GameObject::Create("r")->AddComponent<Recorder>();
        Recorder::journal().clear();
    }
    void TearDown() override { Engine::get().reset(); }
    Ref<TweenPosition> tween(float duration) {
        auto t = GameObject::Create("t")->AddComponent<TweenPosition>();
        // Held still until a test plays it; otherwise the first tick would already move it.
        t->setEnabled(false);
        t->duration = duration;
        // With the start left at its default, the x position is 10 times the factor.
        t->to = {10, 0, 0};
        return t;
    }
    Ref<Recorder> recorder;
};

// Records the finishing tween.
class FinishProbe : public MonoBehaviour {
    ENGINE_CLASS(FinishProbe)
    std::vector<Ref<UITweener>> seen;
    // Copied during the callback, because the tweener puts the previous `current` back right after
    // it.
    void Finished() { seen.push_back(UITweener::current); }
};
const ClassInfo& FinishProbe::Class() {
    static const ClassInfo info = ClassBuilder<FinishProbe>("FinishProbe")
                                      .base<MonoBehaviour>()
                                      .method("Finished", &FinishProbe::Finished)
                                      .build();
    return info;
}

} // namespace

TEST_F(Kits, TweenPlaysToItsEndThenDisablesItselfAndCallsBackOnce) {
    auto t = tween(0.1f);
    auto probe = GameObject::Create("p")->AddComponent<FinishProbe>();
    EventDelegate::Add(t->onFinished, EventDelegate(probe, "Finished"));
    // Equal target and method make this a duplicate, so Add drops it and the callback runs once
    // per finish.
    EventDelegate::Add(t->onFinished, EventDelegate(probe, "Finished"));
    EXPECT_EQ(t->onFinished.size(), 1u);
    t->PlayForward();
    // Half of the 0.1 second duration: the factor is 0.5 and x is 5.
    Engine::get().tick(0.05f);
    EXPECT_NEAR(t->transform()->localPosition().x, 5.0f, 1e-4f);
    EXPECT_TRUE(probe->seen.empty());
    Engine::get().tick(0.05f);
    // The tick before this one reached the end. This extra one shows that the disabled tween does
    // not finish a second time.
    Engine::get().tick(0.05f);
    EXPECT_FALSE(t->enabled());
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0], t);
    EXPECT_FALSE(UITweener::current);

    // Starts from factor 1, where the forward run ended. Two ticks bring it to 0 and the third
    // finds it disabled, so there is one more callback.
    t->PlayReverse();
    for (int i = 0; i < 3; ++i)
        Engine::get().tick(0.05f);
    EXPECT_EQ(t->tweenFactor(), 0.0f);
    EXPECT_EQ(probe->seen.size(), 2u);
    t->Play(true);
    Engine::get().tick(0.05f);
    // The direction is forward, so this returns the factor from about 0.5 to 0 and the position to
    // the start.
    t->ResetToBeginning();
    EXPECT_TRUE(t->transform()->localPosition() == Vector3::zero());
}

TEST_F(Kits, TweenIgnoresTheTimeScaleUnlessAsked) {
    auto t = tween(1.0f);
    // Scaled time stands still from here on, while unscaled time still advances by the tick.
    Time::setTimeScale(0.0f);
    t->PlayForward();
    Engine::get().tick(0.5f);
    EXPECT_NEAR(t->tweenFactor(), 0.5f, 1e-5f);
    // The step is now taken from scaled time, which is 0, so the factor stays at 0.5.
    t->ignoreTimeScale = false;
    Engine::get().tick(0.5f);
    EXPECT_NEAR(t->tweenFactor(), 0.5f, 1e-5f);
}

// Covers the callback's parameter, a failing callback and the suppression of calls when the
// clamped value is unchanged.
TEST_F(Kits, ProgressBarNotifiesChangesWithItselfAsCurrentAndAValueParameter) {
    auto bar = GameObject::Create("bar")->AddComponent<UISlider>();
    EventDelegate d(recorder, "Add");
    // The argument is read from the slider's registered "value" field, which the slider inherits
    // from the progress bar.
    d.parameterSource = bar;
    d.parameterField = "value";
    bar->onChange.push_back(d);
    EXPECT_THROW(bar->setValue(1.0f), EngineException); // Add takes an int: a float value does not convert
    EXPECT_EQ(recorder->Count, 0);
    // `current` is cleared again even though the callback threw. The value itself was stored
    // before the call and stays at 1, which the next setValue relies on.
    EXPECT_FALSE(UIProgressBar::current);
    bar->onChange = {EventDelegate(recorder, "Poke")};
    bar->setValue(2.0f); // clamped to 1: no change, no call
    bar->setValue(0.25f);
    // One entry for two calls of setValue: only the move from 1 to 0.25 notified.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"r.Poke"}));
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_FALSE(UIProgressBar::current);
}

TEST_F(Kits, ClicksReachActiveButtonsOnly) {
    auto go = GameObject::Create("button");
    auto b = go->AddComponent<UIButton>();
    b->onClick.push_back(EventDelegate(recorder, "Poke"));
    UICamera::Notify(go, "OnClick");
    // The message is now held back by Notify, so the journal keeps its single entry from the first
    // click.
    go->SetActive(false);
    UICamera::Notify(go, "OnClick");
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"r.Poke"}));
    // A wrong method name fails when the delegate is made, not at the first click.
    EXPECT_THROW(EventDelegate(recorder, "NoSuchMethod"), EngineException);
}

namespace {
class GestureProbe : public MonoBehaviour {
    ENGINE_CLASS(GestureProbe)
    int calls = 0;
    void OnTap(const easytouch::Gesture&) { ++calls; }
    void Fail(const easytouch::Gesture&) { throw MissingReferenceException("probe"); }
};
const ClassInfo& GestureProbe::Class() {
    // The handlers are not registered by name, since the gesture events take member pointers.
    static const ClassInfo info = ClassBuilder<GestureProbe>("GestureProbe").base<MonoBehaviour>().build();
    return info;
}
} // namespace

// Checks the order-independent rules of the event: the same handler may be added more than once, a
// throwing one does not stop the rest, and a destroyed object's handlers fall away.
TEST_F(Kits, GestureEventsBehaveLikeMulticastHandlers) {
    using easytouch::EasyTouch;
    auto a = GameObject::Create("a")->AddComponent<GestureProbe>();
    auto b = GameObject::Create("b")->AddComponent<GestureProbe>();
    EasyTouch::On_SimpleTap.add(a.get(), &GestureProbe::Fail);
    EasyTouch::On_SimpleTap.add(a.get(), &GestureProbe::OnTap);
    EasyTouch::On_SimpleTap.add(a.get(), &GestureProbe::OnTap);
    EasyTouch::On_SimpleTap.add(b.get(), &GestureProbe::OnTap);
    LogCapture log;
    EasyTouch::On_SimpleTap.raise({});
    EXPECT_EQ(log.count(LogType::Exception), 1u); // one failing handler, the others still run
    // Added twice, so it runs twice for one tap.
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(b->calls, 1);
    // Takes away one of the two registrations; the other accounts for the third call below.
    EasyTouch::On_SimpleTap.remove(a.get(), &GestureProbe::OnTap);
    EasyTouch::On_SimpleTap.remove(a.get(), &GestureProbe::Fail);
    Object::Destroy(b->gameObject());
    // Runs a frame after Destroy, so b is gone before the next tap. What remains is one handler of
    // a, as the count shows.
    Engine::get().tick(0.02f);
    EasyTouch::On_SimpleTap.raise({});
    EXPECT_EQ(a->calls, 3);
    EXPECT_EQ(EasyTouch::On_SimpleTap.handlerCount(), 1u);
}

// Tracking state drives the renderers and colliders of the objects below the target, and finding
// the target also runs the handler's callbacks.
TEST_F(Kits, FoundAndLostSwitchRenderersAndCollidersBelowTheTarget) {
    auto target = GameObject::Create("target");
    auto image = target->AddComponent<vuforia::ImageTargetBehaviour>();
    // Find looks the target up by this name further down.
    image->TrackableName = "Box";
    auto handler = target->AddComponent<vuforia::DefaultTrackableEventHandler>();
    handler->onTrackingFound.push_back(EventDelegate(recorder, "Poke"));
    auto model = GameObject::Create("model");
    model->transform()->setParent(target->transform());
    auto renderer = model->AddComponent<Renderer>();
    auto collider = model->AddComponent<BoxCollider>();
    auto hidden = GameObject::Create("hidden");
    hidden->transform()->setParent(target->transform());
    auto hiddenRenderer = hidden->AddComponent<Renderer>();
    // Its renderer must be switched too, although its game object is inactive; a search limited to
    // active objects would miss it.
    hidden->SetActive(false);
    Engine::get().tick(0.02f); // start: lost
    // Drops whatever the start recorded, so the journal afterwards holds only the result of
    // finding the target.
    Recorder::journal().clear();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(hiddenRenderer->enabled());
    vuforia::ImageTargetBehaviour::Find("Box")->SetTracked(true);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(hiddenRenderer->enabled());
    // Exactly one call for one change to tracked.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"r.Poke"}));
    image->SetTracked(false);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(vuforia::ImageTargetBehaviour::Find("Nothing"));
}
