// Particle systems, the immediate-mode GUI, screen textures, float parsing and pattern replacement.
#include "engine/Engine.h"
#include "engine/GUILayout.h"
#include "engine/GUITexture.h"
#include "engine/Light.h"
#include "engine/ParticleSystem.h"
#include "engine/Regex.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/Single.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr float kTick = 1.0f / 32.0f; // sums exactly in binary

// The engine is one shared instance, so it is reset on both sides of a test: objects left by an
// earlier test cannot run in this one, nor this one's in a later test.
class EffectsEngine : public ::testing::Test {
protected:
    void SetUp() override { Engine::get().reset(); }
    void TearDown() override { Engine::get().reset(); }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i)
            Engine::get().tick(kTick);
    }
    // One particle a frame, each living 8 frames; a one-shot emits for 16 frames.
    static Ref<ParticleSystem> system(const std::string& name, bool loop,
                                      const Ref<GameObject>& parent = {}) {
        auto go = GameObject::Create(name);
        if (parent)
            go->transform()->SetParent(parent->transform(), false);
        // The system already plays once it is added. The settings below still govern its first
        // particle, because no tick runs before they are all in place.
        auto ps = go->AddComponent<ParticleSystem>();
        ps->loop = loop;
        ps->duration = 0.5f;
        ps->emissionRate = 32;
        ps->startLifetime = 0.25f;
        return ps;
    }
};

// Draws a row with a caption, a counter button and a text field of at most 5 characters.
class GuiProbe : public MonoBehaviour {
    ENGINE_CLASS(GuiProbe)
    int clicks = 0;
    // Starts with two characters, so the typing test can append, hit the limit and delete.
    std::string field = "ab";
    void OnGUI() override {
        // The pass makes nine calls, and each is recorded as one control in this order: area 0,
        // row 1, label 2, button 3, text field 4, space 5. The test reads them by these indexes.
        GUILayout::BeginArea({5, 20, 100, 30});
        GUILayout::BeginHorizontal();
        GUILayout::Label("Caption", {GUILayout::Width(50)});
        if (GUILayout::Button("Count"))
            ++clicks;
        // The field returns the edited text and the probe keeps it; without the assignment, typing
        // would be lost on the next pass.
        field = GUILayout::TextField(field, 5, {GUILayout::Width(42)});
        GUILayout::Space(8);
        GUILayout::FlexibleSpace();
        GUILayout::EndHorizontal();
        GUILayout::EndArea();
    }
};
const ClassInfo& GuiProbe::Class() {
    static const ClassInfo info = ClassBuilder<GuiProbe>("GuiProbe").base<MonoBehaviour>().build();
    return info;
}

} // namespace

TEST_F(EffectsEngine, OneShotSystemEmitsForItsDurationAndDiesWithItsLastParticle) {
    auto ps = system("Burst", false);
    EXPECT_TRUE(ps->isPlaying());
    // Pairs of frame and expected count. A particle born in frame n is gone in frame n + 8, so
    // frame 16 holds those of frames 9 to 16, which is 8, frame 17 holds 10 to 16, which is 7, and
    // frame 23 only the last one.
    const std::pair<int, int> counts[] = {{1, 1}, {7, 7}, {8, 8}, {16, 8}, {17, 7}, {23, 1}};
    int frame = 0;
    for (auto [at, want] : counts) {
        // The frames in the table are absolute, so only the difference is run: from 8 to 16 that
        // is 8 ticks.
        ticks(at - frame);
        frame = at;
        EXPECT_EQ(ps->particleCount(), want) << "frame " << at;
        // Emission has ended by the time frame 16 is read, although that frame still gave birth to
        // a particle.
        EXPECT_EQ(ps->isEmitting(), at < 16) << "frame " << at;
        EXPECT_TRUE(ps->IsAlive()) << "frame " << at;
    }
    ticks(1); // frame 24: the particle of frame 16 has lived its 8 frames
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
}

// At one particle a frame and 8 frames of life, births and deaths balance at 8. The 40 ticks run
// well past the 16 frames of the duration, so the count also shows that the loop restarts.
TEST_F(EffectsEngine, LoopingSystemKeepsEmittingUpToItsMaximum) {
    auto ps = system("Fountain", true);
    ticks(40);
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_TRUE(ps->isEmitting());
    ps->maxParticles = 5;
    // Removes the 8 particles already living, so the next count comes from emission under the new
    // limit alone. The limit of 5 then holds the system below the 8 its rate would give.
    ps->Clear(false);
    ticks(40);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Stop(false);
    EXPECT_TRUE(ps->IsAlive()); // its particles finish their lives
    // Eight ticks are enough for the youngest particle, since none is born after Stop.
    ticks(8);
    EXPECT_FALSE(ps->IsAlive());
}

// The flag of each call decides whether systems on child objects are included. Each call is made
// with false first where that shows a difference, and then with true.
TEST_F(EffectsEngine, CallsWithChildrenReachEverySystemBelow) {
    auto parent = system("Parent", true);
    auto child = system("Child", true, parent->gameObject());
    // Gives both systems living particles, so Clear and IsAlive have something to tell apart.
    ticks(4);
    parent->Stop(false);
    EXPECT_TRUE(child->isEmitting());
    parent->Stop(true);
    EXPECT_FALSE(child->isEmitting());
    parent->Clear(false);
    // The parent is stopped and cleared here, so only the child can make the next check true.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true)); // the child's particles live on
    parent->Clear(true);
    EXPECT_FALSE(parent->IsAlive(true));
    parent->Play(true);
    EXPECT_TRUE(child->isEmitting());
}

// Covers the life of a pooled object: deactivation drops its particles, and activation starts it
// again if playOnAwake is set. A copy made from a template must begin empty as well.
TEST_F(EffectsEngine, DeactivationStopsAndClearsSoAReusedObjectStartsClean) {
    auto ps = system("Pooled", true);
    ticks(5);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ticks(3); // an inactive object's system does not run
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isEmitting());
    ticks(1);
    // One particle after one tick, not six: the five from before the deactivation did not come
    // back.
    EXPECT_EQ(ps->particleCount(), 1);

    // With this off, activation alone leaves the system neither emitting nor holding particles.
    ps->playOnAwake = false;
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_FALSE(ps->IsAlive());
    // Instantiating makes an active copy, which starts to play without a call to Play.
    auto copy = Object::Instantiate(system("Template", true)->gameObject());
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->particleCount(), 0);
    EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->isEmitting());
}

// Clicks and typing are queued first and taken by the GUI pass of the next tick, so each simulated
// input is followed by a tick before its effect is checked.
TEST_F(EffectsEngine, GuiPassRecordsItsControlsAndTakesClicksAndTyping) {
    auto probe = GameObject::Create("Probe")->AddComponent<GuiProbe>();
    ticks(1);
    const auto& drawn = GUI::lastDrawn();
    // An assertion that stops the test, because the indexes below would otherwise read past the
    // end of a shorter list.
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn[0].kind, GUIControl::Kind::Area);
    EXPECT_EQ(drawn[0].area, (Rect{5, 20, 100, 30}));
    EXPECT_EQ(drawn[2].text, "Caption");
    EXPECT_EQ(drawn[2].width, 50);
    EXPECT_EQ(drawn[3].kind, GUIControl::Kind::Button);
    EXPECT_EQ(drawn[3].width, -1); // natural
    EXPECT_EQ(drawn[5].kind, GUIControl::Kind::Space);
    EXPECT_EQ(drawn[5].width, 8);

    GUI::SimulateButtonClick("Count");
    // No button has this caption, so the click must be reported as unmatched instead of being lost
    // silently.
    GUI::SimulateButtonClick("Missing");
    ticks(1);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(GUI::unmatchedClicks(), std::vector<std::string>{"Missing"});
    // A pass without new input: the counter must not rise again, and the unmatched list covers
    // only the latest pass.
    ticks(1);
    EXPECT_EQ(probe->clicks, 1); // one click, one pass
    EXPECT_TRUE(GUI::unmatchedClicks().empty());

    // Each row continues from the text the row before it left. "abc" plus "defg" is cut to the
    // limit of 5, "abcde"; two backspaces leave "abc"; four backspaces on three characters stop at
    // the empty text.
    const std::pair<const char*, const char*> typing[] = {
        {"c", "abc"}, {"defg", "abcde"}, {"\b\b", "abc"}, {"\b\b\b\b", ""}};
    for (auto [typed, want] : typing) {
        GUI::SimulateTyping(typed);
        ticks(1);
        EXPECT_EQ(probe->field, want) << typed;
        EXPECT_FALSE(GUI::typingUnmatched());
    }
}

// The position is a fraction of the screen and the inset is in pixels. The left edge is 0.5 * 1024
// - 48 = 464 and the bottom edge is 0.25 * 768 - 16 = 176.
TEST_F(EffectsEngine, ScreenTextureRectangleIncludesItsLowerLeftEdges) {
    Screen::SetResolution(1024, 768);
    auto go = GameObject::Create("Button");
    // With no scale, the rectangle's size comes from the inset alone, 96 by 32.
    go->transform()->setLocalScale({0, 0, 0});
    go->transform()->setPosition({0.5f, 0.25f, 0});
    auto tex = go->AddComponent<GUITexture>();
    tex->pixelInset = {-48, -16, 96, 32};
    const Rect r = tex->GetScreenRect({});
    EXPECT_EQ(r, (Rect{464, 176, 96, 32}));
    // The right edge is 464 + 96 = 560 and the top edge 176 + 32 = 208. Points on these two are
    // outside, so textures placed side by side do not both claim a shared edge.
    const std::pair<Vector3, bool> points[] = {{{464, 176, 0}, true},     {{559.9f, 207.9f, 0}, true},
                                               {{560, 180, 0}, false},    {{500, 208, 0}, false},
                                               {{463.9f, 180, 0}, false}, {{500, 175.9f, 0}, false}};
    for (auto [p, inside] : points)
        EXPECT_EQ(r.Contains(p), inside) << p.x << "," << p.y;
}

// The lower bound must hold on both ways in, the setter and the scene loader, since scene data
// does not have to come through the setter's callers.
TEST_F(EffectsEngine, LightIntensityIsNeverBelowZeroWhetherSetOrLoaded) {
    auto light = GameObject::Create("Lamp")->AddComponent<Light>();
    EXPECT_EQ(light->intensity(), 1);
    for (auto [set, want] : {std::pair{2.5f, 2.5f}, {0.0f, 0.0f}, {-1.0f, 0.0f}}) {
        light->setIntensity(set);
        EXPECT_EQ(light->intensity(), want) << set;
    }
    for (auto [stored, want] : {std::pair{"3", 3.0f}, {"-2", 0.0f}}) {
        // The stored text is spliced in without quotes, so the loader sees a JSON number.
        const std::string scene =
            R"({"objects": [{"name": "L", "components": [{"type": "Light", "fields": {"intensity": )" +
            std::string(stored) + "}}]}]}";
        const auto objects = SceneLoader::instantiateSource("Lights", scene);
        EXPECT_EQ(objects.at(0)->GetComponent<Light>()->intensity(), want) << stored;
    }
}

TEST(EffectsText, FloatParsingRefusesAnythingButAFiniteNumber) {
    const std::pair<const char*, float> good[] = {{"1.5", 1.5f}, {" 2 ", 2}, {"-0.25", -0.25f},
                                                  {"1e2", 100},  {"+3", 3},  {".5", 0.5f},
                                                  {"5.", 5},     {"0", 0}};
    for (auto [text, want] : good) {
        // A value no case expects, so a parse that reports success without writing is noticed.
        float v = -99;
        EXPECT_TRUE(Single::TryParse(text, v)) << text;
        EXPECT_EQ(v, want) << text;
        EXPECT_EQ(Single::Parse(text), want) << text;
    }
    // These include text that C's strtof would take, such as "nan", "inf" and "0x10", numbers with
    // something left over, such as "1.5x", and "1e40", which is beyond the largest float of about
    // 3.4e38.
    for (const char* bad :
         {"", " ", "abc", "1.5x", "nan", "inf", "Infinity", "1e", "1,5", "0x10", "1e40", "--1", ".", "1 2"}) {
        float v = -99;
        EXPECT_FALSE(Single::TryParse(bad, v)) << bad;
        // A refused text leaves the caller's variable as it was.
        EXPECT_EQ(v, -99) << bad;
        EXPECT_THROW(Single::Parse(bad), FormatException) << bad;
    }
}

TEST(EffectsText, PatternReplacementRemovesEveryMatch) {
    // The class is negated: "a", "b" and "c" go, while digits and the dot stay.
    EXPECT_EQ(Regex::Replace("a1b2.3c", "[^0-9.]", ""), "12.3");
    EXPECT_EQ(Regex::Replace("0.5", "[^0-9.]", ""), "0.5");
    EXPECT_EQ(Regex::Replace("x-y", "-", "+"), "x+y");
    // An unclosed bracket is a malformed pattern and surfaces as the engine's own exception type.
    EXPECT_THROW(Regex::Replace("abc", "[", ""), EngineException);
}
