/*
 * Exercises the small UI scripts on widgets built in code. Sliders report through named handlers
 * into a static tint colour, which the colour resetters then copy to their widgets during a frame.
 * The progress bar is driven by frame time alone. The switch tests build a parent with a knob and
 * an activator below it and check that setter, toggle, tween and target keep in step after clicks.
 */
#include "KestovaTest.h"

#include "ColorChannelSliders.h"
#include "PercentLabel.h"
#include "ProgressPingPong.h"
#include "SwitchActivate.h"
#include "SwitchStateSetter.h"
#include "SwitchToggle.h"
#include "WidgetColorReset.h"

#include "engine/ngui/TweenPosition.h"
#include "engine/ngui/UIButton.h"
#include "engine/ngui/UISlider.h"

using namespace engine;

TEST_F(KestovaTest, PercentLabelRoundsHalvesToEven) {
    auto go = make("Percent");
    auto label = go->AddComponent<ngui::UILabel>();
    auto percent = go->AddComponent<PercentLabel>();
    Engine::get().tick(0.02f);
    // Halves go to the even neighbour: 12.5 becomes 12 and 0.5 becomes 0, while 37.5 becomes 38
    // and 1.5 becomes 2.
    const std::pair<float, const char*> cases[] = {{0.5f, "50 %"},   {1.0f, "100 %"}, {0.125f, "12 %"},
                                                   {0.375f, "38 %"}, {0.0f, "0 %"},   {0.005f, "0 %"},
                                                   {0.015f, "2 %"}};
    for (auto [v, want] : cases) {
        percent->SetPercent(v);
        EXPECT_EQ(label->text(), want) << v;
    }
}

TEST_F(KestovaTest, TintSlidersRoundHalvesToEvenAndTintWidgets) {
    auto sliders = make("Sliders")->AddComponent<ColorChannelSliders>();
    auto red = make("Red")->AddComponent<ngui::UISlider>();
    // No handler is attached yet, so this value does not reach SetRed.
    red->setValue(1.0f);
    red->onChange.push_back(ngui::EventDelegate(sliders, "SetRed"));
    auto green = make("Green")->AddComponent<ngui::UISlider>();
    green->onChange.push_back(ngui::EventDelegate(sliders, "SetGreen"));
    // The value is scaled by 255 before rounding: 0.5 gives 127.5 and goes to the even 128, 0.25
    // gives 63.75 and so 64, 0.998 gives 254.49 and so 254.
    const std::pair<float, int> cases[] = {{0.5f, 128}, {1.0f, 255}, {0.0f, 0}, {0.25f, 64}, {0.998f, 254}};
    for (auto [v, want] : cases) {
        red->setValue(v);
        EXPECT_EQ(WidgetColorReset::TintColor.r, want) << v;
    }
    green->setValue(0.5f);
    EXPECT_EQ(WidgetColorReset::TintColor.g, 128);

    auto widgetGo = make("Logo");
    auto widget = widgetGo->AddComponent<ngui::UIWidget>();
    widgetGo->AddComponent<WidgetColorReset>();
    auto onceGo = make("Once");
    auto once = onceGo->AddComponent<ngui::UIWidget>();
    // This one takes the tint in its first frame and keeps it, while the other widget follows the
    // green slider to 1.
    onceGo->AddComponent<WidgetColorReset>()->ApplyEveryFrame = false;
    Engine::get().tick(0.02f);
    EXPECT_FLOAT_EQ(widget->color().g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(widget->color().a, 1.0f);
    green->setValue(1.0f);
    Engine::get().tick(0.02f);
    EXPECT_FLOAT_EQ(widget->color().g, 1.0f);
    EXPECT_FLOAT_EQ(once->color().g, 128 / 255.0f); // only at its start

    LogCapture log; // a handler called while no slider is notifying
    Engine::get().invoke(sliders.get(), [&] { sliders->SetBlue(); });
    EXPECT_EQ(log.count(LogType::Exception), 1u);
}

TEST_F(KestovaTest, ProgressPingPongBouncesOrWraps) {
    auto go = make("Bar");
    auto bar = go->AddComponent<ngui::UIProgressBar>();
    bar->setValue(0.5f);
    auto pp = go->AddComponent<ProgressPingPong>();
    // A frame of zero length starts the component without moving the bar from 0.5.
    Engine::get().tick(0.0f); // Start finds the bar
    int frames = 0;
    while (pp->FillDirection > 0 && frames < 100) {
        Engine::get().tick(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 4); // 0.5 -> 0.9 at one bar per second
    EXPECT_NEAR(bar->value(), 0.9f, 1e-5f);
    while (pp->FillDirection < 0 && frames < 100) {
        Engine::get().tick(0.1f);
        ++frames;
    }
    EXPECT_LE(bar->value(), 0.1f); // turned again at 0.1 or below (float steps may just miss 0.1)
    // The counter runs on from the 4 frames upwards, and 0.9 down to 0.1 takes about 8 more.
    EXPECT_GT(frames, 10);

    pp->PingPongMode = false;
    bar->setValue(0.85f);
    pp->FillDirection = 1;
    Engine::get().tick(0.1f);
    // Without ping-pong the bar passes 0.9 and does not turn round.
    EXPECT_NEAR(bar->value(), 0.95f, 1e-5f);
    Engine::get().tick(0.1f); // reaches 1 (clamped) and starts again from empty
    EXPECT_EQ(bar->value(), 0.0f);
}

namespace {
struct Switch {
    Ref<SwitchStateSetter> setter;
    Ref<SwitchToggle> toggle;
    Ref<ngui::TweenPosition> tween;
    Ref<SwitchActivate> activate;
    Ref<GameObject> target;
};

// Builds the hierarchy the scripts expect: the setter on the parent, the toggle and the activator
// on children. The target stands outside it and is reached only through ActivationTarget.
Switch makeSwitch(bool on) {
    Switch s;
    auto parent = GameObject::Create("Switch");
    s.setter = parent->AddComponent<SwitchStateSetter>();
    s.setter->SwitchOn = on;
    auto knob = GameObject::Create("Knob");
    knob->transform()->setParent(parent->transform());
    knob->AddComponent<ngui::UIButton>();
    s.tween = knob->AddComponent<ngui::TweenPosition>();
    // Switched off here, so a tween found running later was started by the switch. Its 0.1 s
    // outlast the single 0.02 s frame of the tests, so it has not finished when they look.
    s.tween->setEnabled(false);
    s.tween->duration = 0.1f;
    s.toggle = knob->AddComponent<SwitchToggle>();
    auto activator = GameObject::Create("Activator");
    activator->transform()->setParent(parent->transform());
    s.activate = activator->AddComponent<SwitchActivate>();
    s.target = GameObject::Create("Target");
    s.activate->ActivationTarget = s.target;
    return s;
}
} // namespace

TEST_F(KestovaTest, SwitchStartsWithTheSettersStateAndClicksFlipIt) {
    EXPECT_EQ(SwitchActivate::Class().componentMenu, "NGUI/Widget/Event/Switch Activate");
    EXPECT_TRUE(SwitchStateSetter::Class().executeInEditMode);
    Switch s = makeSwitch(true);
    Engine::get().tick(0.02f); // the toggle starts first: its tween is known when the setter applies
    EXPECT_TRUE(s.toggle->SwitchOn);
    EXPECT_TRUE(s.tween->enabled());
    EXPECT_TRUE(s.tween->playsForward());

    // A click flips the toggle and writes the new state back to the setter on the parent; both
    // must agree, because the activator takes its state from the switch.
    s.toggle->OnSwitchClick();
    EXPECT_FALSE(s.toggle->SwitchOn);
    EXPECT_FALSE(s.setter->SwitchOn);
    EXPECT_FALSE(s.tween->playsForward());
    // The target does not follow the click by itself in this test; this call passes the state on.
    s.activate->ApplySwitchActivation();
    EXPECT_FALSE(s.target->activeSelf());

    // Two clicks go from off to on and back to off, without a frame in between.
    s.toggle->OnSwitchClick();
    s.toggle->OnSwitchClick();
    EXPECT_FALSE(s.toggle->SwitchOn);
    EXPECT_FALSE(s.setter->SwitchOn);
    s.activate->ActivationTarget = {};
    s.activate->ApplySwitchActivation(); // without a target: nothing
}

TEST_F(KestovaTest, SwitchClickedTwiceFromOffPlaysForwardThenReverse) {
    Switch s = makeSwitch(false);
    Engine::get().tick(0.02f);
    s.toggle->OnSwitchClick();
    // Forward stands for on and reverse for off, so the direction follows the new state even if
    // the tween has not finished.
    EXPECT_TRUE(s.tween->playsForward());
    EXPECT_TRUE(s.setter->SwitchOn);
    s.activate->ApplySwitchActivation();
    EXPECT_TRUE(s.target->activeSelf());
    s.toggle->OnSwitchClick();
    EXPECT_FALSE(s.tween->playsForward());
    EXPECT_FALSE(s.toggle->SwitchOn);
    EXPECT_FALSE(s.setter->SwitchOn);
}
