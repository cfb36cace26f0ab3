// The effect browsers: choosing the effect, placing copies where the pointer's ray meets the
// ground, automatic placing, the GUI row and its interval field, the toggles, tracked copies
// and their clean-up, and the screen widgets.
#include "EffectsFixture.h"

#include "EffectBrowserGuiText.h"
#include "EffectBrowserOffsets.h"
#include "EffectBrowserSimple.h"
#include "EffectBrowserTracked.h"
#include "EmissionStopTimer.h"
#include "ParticleLifetimeWatcher.h"
#include "ScreenTextureButton.h"
#include "ScreenTextureToggle.h"

#include "engine/BoxCollider.h"
#include "engine/GUILayout.h"
#include "engine/GUITexture.h"
#include "engine/Input.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Offsets and Simple are components of the ground itself; Tracked and GuiText live on an object of
// their own and are handed the ground's renderer and collider.
enum class Kind { Offsets, Simple, Tracked, GuiText };

// Each test starts with a camera 10 above a flat ground and builds its browser with browser().
// Tests that go through several kinds call SetUp() again to begin with an empty scene. That gives
// camera_, ground and groundRenderer new objects, so a browser or reference taken before that call
// must not be used after it.
class EffectBrowsers : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        auto cam = make("Main Camera", {}, {0, 10, 0});
        cam->setTag("MainCamera");
        // A quarter turn about x points the camera's forward axis to (0, -1, 0), so the middle of
        // the screen looks at the ground's origin.
        cam->transform()->setRotation(Quaternion::Euler(90, 0, 0)); // looking straight down
        camera_ = cam->AddComponent<Camera>();
        ground = make("Ground");
        groundRenderer = ground->AddComponent<Renderer>();
        groundRenderer->setMaterial({"Start"});
        // The box is 0.2 high about the ground's origin, so its top face lies at y = 0.1;
        // groundHit() counts on that. Sideways it reaches from -10 to 10, enough for the rows and
        // random places between -5 and 5.
        ground->AddComponent<BoxCollider>()->size = {20, 0.2f, 20};
    }

    // A browser of that kind over effects of these names (each 0.4 above the ground, with an
    // inactive child). Offsets and Simple sit on the ground and list prefabs from an inactive
    // holder; the others list their own inactive children.
    Ref<EffectBrowser> browser(Kind kind, const std::vector<std::string>& names) {
        Ref<GameObject> host = kind == Kind::Offsets || kind == Kind::Simple ? ground : make("Browser");
        // The host stays inactive while it is put together, so the component's fields and its
        // effect list are filled in before it is first enabled.
        host->SetActive(false);
        auto holder = host;
        if (host == ground) {
            holder = make("Prefabs");
            holder->SetActive(false);
        }
        std::vector<Ref<GameObject>> effects;
        for (const auto& n : names) {
            auto e = make(n, holder, {0, 0.4f, 0});
            make(n + "Part", e)->SetActive(false);
            // Under an active browser each effect has to be inactive itself, or it would appear as
            // soon as the host is switched on. Those under the prefab holder are hidden by their
            // inactive parent and keep their own active flag.
            if (host != ground)
                e->SetActive(false);
            effects.push_back(e);
        }
        Ref<EffectBrowser> b;
        switch (kind) {
        case Kind::Offsets:
            b = host->AddComponent<EffectBrowserOffsets>();
            break;
        case Kind::Simple:
            b = host->AddComponent<EffectBrowserSimple>();
            break;
        case Kind::Tracked: {
            auto t = host->AddComponent<EffectBrowserTracked>();
            t->GroundRenderer = groundRenderer;
            t->GroundCollider = ground->GetComponent<Collider>();
            b = t;
            break;
        }
        case Kind::GuiText: {
            auto g = host->AddComponent<EffectBrowserGuiText>();
            g->GroundRenderer = groundRenderer;
            g->GroundCollider = ground->GetComponent<Collider>();
            g->NameLabel = make("Name")->AddComponent<GUIText>();
            g->CounterLabel = make("Counter")->AddComponent<GUIText>();
            b = g;
            break;
        }
        }
        // The list is handed over just to the kinds on the ground. The other two must find their
        // children themselves, so a test with them covers that search too.
        if (host == ground)
            b->Effects = effects;
        host->SetActive(true);
        // This tick also starts the clocks that begin in Start, so tests that count ticks must
        // count from here.
        ticks(1); // Start
        return b;
    }
    // For the three kinds that have the automatic placing and its GUI row; the tests do not pass
    // GuiText here.
    Ref<AutoSpawnEffectBrowser> autoBrowser(Kind kind, const std::vector<std::string>& names) {
        return browser(kind, names).as<AutoSpawnEffectBrowser>();
    }

    // Finds placed effects by the suffix that instantiating adds to the root's name. Children keep
    // their plain names, so a copy with its part counts once. Tests rely on the order being that
    // of creation: back() is the newest copy.
    static std::vector<Ref<GameObject>> copies() {
        std::vector<Ref<GameObject>> out;
        for (auto& go : Engine::get().allObjects())
            if (go->name().ends_with("(Clone)"))
                out.push_back(go);
        return out;
    }
    // Looks through the controls of the latest GUI pass and gives the first match, or null. The
    // pointer leads into the GUI's own list, so use it before the next tick.
    static const GUIControl* drawn(GUIControl::Kind kind, const std::string& text) {
        for (const auto& c : GUI::lastDrawn())
            if (c.kind == kind && c.text == text)
                return &c;
        return nullptr;
    }
    // Captions are looked up by key, so the tests need not repeat the text. A null from drawn()
    // becomes false.
    static bool captionShown(const char* key) {
        return drawn(GUIControl::Kind::Button, BuildData::text(key));
    }
    // The click is queued and handled by the GUI pass of the one tick run here. A click left
    // unmatched means that no button with this caption was drawn, which fails the test. The
    // assertion leaves this helper, not the test that called it.
    static void clickGui(const char* key) {
        GUI::SimulateButtonClick(BuildData::text(key));
        ticks(1);
        ASSERT_TRUE(GUI::unmatchedClicks().empty()) << key;
    }
    static void typeIntoField(const std::string& text) {
        GUI::SimulateTyping(text);
        ticks(1);
    }
    // The key is down for one tick. Its release is set without a tick and is first seen in the
    // next one that the test runs.
    static void key(KeyCode k) {
        Input::SimulateKey(k, true);
        ticks(1);
        Input::SimulateKey(k, false);
    }
    // A click costs two ticks, one with the button down and one after its release. Tests with
    // exact timing have to subtract both.
    static void click(int button, Vector2 at) {
        Input::SimulateMousePosition(at);
        Input::SimulateMouseButton(button, true);
        ticks(1);
        Input::SimulateMouseButton(button, false);
        ticks(1);
    }
    // Where the ray through that pixel meets the ground's top face.
    Vector3 groundHit(Vector2 pixel) const {
        const Ray r = camera_->ScreenPointToRay({pixel.x, pixel.y, 0});
        // Solves origin.y + t * direction.y = 0.1 for t. Straight down from y = 10 this is (0.1 -
        // 10) / -1 = 9.9. The ray must not be level, or the division has no usable result.
        const float t = (0.1f - r.origin.y) / r.direction.y;
        return r.origin + r.direction * t;
    }

    Ref<Camera> camera_;
    Ref<GameObject> ground;
    Ref<Renderer> groundRenderer;
};

} // namespace

// Each kind is tested twice in a fresh scene, first with three effects and then with none. The
// arrow keys must give the same result as the direct calls.
TEST_F(EffectBrowsers, PreviousAndNextWrapAtBothEndsAndAnEmptyListChangesNothing) {
    for (Kind kind : {Kind::Offsets, Kind::Simple, Kind::Tracked, Kind::GuiText}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetUp();
        auto b = browser(kind, {"A", "B", "C"});
        // Each entry is the index before, whether to go forward, and the index expected. An index
        // outside the list counts as past the end: from 7, previous gives 2 and not 6; from -4,
        // next gives 0 and not -3.
        const std::tuple<int, bool, int> cases[] = {{0, false, 2}, {2, true, 0},  {1, true, 2},
                                                    {1, false, 0}, {7, false, 2}, {7, true, 0},
                                                    {-4, true, 0}, {-4, false, 2}};
        for (auto [from, next, want] : cases) {
            b->CurrentIndex = from;
            next ? b->NextEffect() : b->PreviousEffect();
            EXPECT_EQ(b->CurrentIndex, want) << from << (next ? " next" : " previous");
        }
        b->CurrentIndex = 0;
        key(KeyCode::LeftArrow);
        EXPECT_EQ(b->CurrentIndex, 2);
        key(KeyCode::RightArrow);
        EXPECT_EQ(b->CurrentIndex, 0);

        SetUp();
        LogCapture log;
        auto empty = browser(kind, {});
        empty->PreviousEffect();
        empty->NextEffect();
        key(KeyCode::RightArrow);
        EXPECT_EQ(empty->CurrentIndex, 0);
        // With nothing to choose from, the call returns an empty reference, and the click below
        // must leave no copy either.
        EXPECT_FALSE(empty->SpawnCurrentEffect());
        click(0, {512, 384});
        EXPECT_TRUE(copies().empty());
        if (kind == Kind::GuiText) {
            auto g = empty.as<EffectBrowserGuiText>();
            EXPECT_EQ(g->NameLabel->text(), "");
            EXPECT_EQ(g->CounterLabel->text(), "00 / 00");
        } else {
            EXPECT_TRUE(drawn(GUIControl::Kind::Label, "")); // the name label
            EXPECT_TRUE(drawn(GUIControl::Kind::TextField, BuildData::text("SpawnIntervalDefault")));
        }
        // An exception in a component ends up in the log instead of failing the test by itself, so
        // it has to be counted here.
        EXPECT_EQ(log.count(LogType::Exception), 0u);
    }
}

// The copies of earlier rounds stay in the scene, so after round i there are i + 1 of them and the
// last is the one just placed.
TEST_F(EffectBrowsers, PressOnTheGroundPlacesTheCopyAtTheHitRaisedByItsHeight) {
    // Offsets: the first prefix of the table that the copy's name begins with gives the height.
    const std::pair<const char*, float> heights[] = {
        {"FountainLoop", 1}, {"BurstSpark", 0.15f}, {"SmokeLoop", 0.05f}, {"Plain", 0}, {"TowerTall", 2.4f}};
    std::vector<std::string> names;
    for (auto [n, h] : heights)
        names.push_back(n);
    auto b = browser(Kind::Offsets, names);
    const Vector2 pixel{600, 300};
    const Vector3 hit = groundHit(pixel);
    for (std::size_t i = 0; i < names.size(); ++i) {
        b->CurrentIndex = static_cast<int>(i);
        click(0, pixel);
        auto all = copies();
        ASSERT_EQ(all.size(), i + 1);
        // The prefab's own height of 0.4 plays no part for Offsets. With the hit at y = 0.1, Plain
        // is expected at 0.1 and TowerTall at 0.1 + 2.4 = 2.5.
        expectNear(all.back()->transform()->position(), hit + Vector3{0, heights[i].second, 0});
        // browser() made this child inactive, so it can be active here only if placing the copy
        // switched it on.
        EXPECT_TRUE(all.back()->transform()->GetChild(0)->gameObject()->activeSelf()) << names[i];
    }
    click(0, {2000, 2000}); // off the ground: nothing
    EXPECT_EQ(copies().size(), names.size());

    // Simple: the prefab's own height; Tracked: any button; GuiText: the left button only.
    for (Kind kind : {Kind::Simple, Kind::Tracked, Kind::GuiText}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetUp();
        browser(kind, {"A"});
        for (int button : {0, 1, 2})
            click(button, pixel);
        // Three presses at the same pixel, one with each button: Tracked answers them all, Simple
        // and GuiText just one.
        const std::size_t want = kind == Kind::Tracked ? 3 : 1;
        ASSERT_EQ(copies().size(), want);
        // Here the prefab's height does count: the hit at 0.1 plus 0.4 puts the copy at y = 0.5.
        for (auto& c : copies())
            expectNear(c->transform()->position(), hit + Vector3{0, 0.4f, 0});
        // GuiText activates the copy only, the others its direct children too.
        EXPECT_EQ(copies()[0]->transform()->GetChild(0)->gameObject()->activeSelf(), kind != Kind::GuiText);
    }
}

TEST_F(EffectBrowsers, GroundMaterialFollowsTheChosenEffect) {
    const std::vector<std::string> names{"Plain",    "SmokeLoop", "LightFlash",
                                         "BigSmoke", "FlashBang", "Other"};
    // Both tables run parallel to names. FlashBang tells the two kinds apart: Simple takes the
    // alternate material for it, Offsets the normal one.
    const bool offsets[] = {false, true, true, true, false, false}; // contains "Smoke", or is entry 18 or 19
    const bool simple[] = {false, true, true, true, true, false};   // contains "Smoke" or "Flash"
    for (Kind kind : {Kind::Offsets, Kind::Simple}) {
        SetUp();
        auto b = browser(kind, names);
        const Material grey{"GroundGrey"}, dark{"GroundDark"};
        if (auto o = b.as<EffectBrowserOffsets>()) {
            o->GroundMaterial = grey;
            o->AlternateGroundMaterial = dark;
        } else {
            b.as<EffectBrowserSimple>()->GroundMaterial = grey;
            b.as<EffectBrowserSimple>()->AlternateGroundMaterial = dark;
        }
        EXPECT_EQ(groundRenderer->material().name, "Start"); // not chosen at start
        // The browser begins at entry 0 but sets no material until the choice changes. The loop
        // therefore visits 1, 2, 3, 4, 5 and comes to 0 last, through the wrap.
        for (std::size_t i = 1; i <= names.size(); ++i) {
            b->NextEffect();
            const std::size_t at = i % names.size();
            const bool alternate = kind == Kind::Offsets ? offsets[at] : simple[at];
            EXPECT_EQ(groundRenderer->material().name, alternate ? "GroundDark" : "GroundGrey") << names[at];
        }
    }
}

TEST_F(EffectBrowsers, AutomaticRowWrapsAtBothEndsAndContinuesAfterARestart) {
    auto b = autoBrowser(Kind::Simple, {"A"});
    // Moving the ground shows that the row is laid out relative to it, which is why 10 is taken
    // off each x below.
    ground->transform()->setPosition({10, 0, 0});
    b->SpawnIntervalText = "0.25"; // 8 ticks
    // A caption names the present state, so clicking the one for off switches placing on. The new
    // caption is drawn one pass later.
    clickGui("BrowserAutoOff");
    EXPECT_TRUE(b->AutoSpawnOn);
    ticks(1);
    EXPECT_TRUE(captionShown("BrowserAutoOn"));
    ticksUntil([] { return copies().size() >= 13; });
    std::vector<float> xs;
    for (auto& c : copies()) {
        xs.push_back(c->transform()->position().x - 10);
        // Automatic placing adds the effect's 0.4 to the ground's own position at y = 0, not to
        // the top face at 0.1 that a click would hit.
        EXPECT_FLOAT_EQ(c->transform()->position().y, 0.4f);
    }
    // The twelfth place is the range's end itself; only a step past it wraps.
    EXPECT_EQ(xs, (std::vector<float>{-5, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, 5}));
    clickGui("BrowserAutoOn");
    EXPECT_FALSE(b->AutoSpawnOn);
    // Forty ticks are five intervals of 8, time enough for further copies if placing were still
    // running.
    ticks(40);
    EXPECT_EQ(copies().size(), 13u);
    clickGui("BrowserAutoOff"); // the row goes on where it stopped
    // The last place was 5, so the next is 4. It is filled in the very tick that handles the
    // click, without waiting for an interval.
    EXPECT_FLOAT_EQ(copies().back()->transform()->position().x - 10, 4);

    // A negative step runs the row upwards and wraps at the top.
    SetUp();
    auto up = autoBrowser(Kind::Offsets, {"Plain"});
    up->RowStep = -2;
    up->NextRowX = 4;
    up->SpawnIntervalText = "0.25";
    clickGui("BrowserAutoOff");
    ticksUntil([] { return copies().size() >= 4; });
    xs.clear();
    for (auto& c : copies())
        xs.push_back(c->transform()->position().x);
    // From 4 the step of -2 leads to 6, past the top at 5, and the row restarts exactly at -5. The
    // overshoot of 1 is not carried over.
    EXPECT_EQ(xs, (std::vector<float>{4, -5, -3, -1}));

    // A positive step started above the range runs down into it: no wrap at the top.
    SetUp();
    auto down = autoBrowser(Kind::Simple, {"A"});
    down->NextRowX = 7;
    down->SpawnIntervalText = "0.25";
    clickGui("BrowserAutoOff");
    ticksUntil([] { return copies().size() >= 4; });
    xs.clear();
    for (auto& c : copies())
        xs.push_back(c->transform()->position().x);
    EXPECT_EQ(xs, (std::vector<float>{7, 6, 5, 4}));
}

// The first copy is placed in the click's own tick, frame 0. Half a second is 15 frames, so the
// copies come at frames 0, 15 and so on up to 285, which makes 20. If each wait ran one frame
// late, the gaps would be 16 and just 19 copies would fit.
TEST_F(EffectBrowsers, AtThirtyFramesASecondHalfSecondPlacingsComeEveryFifteenFrames) {
    auto b = autoBrowser(Kind::Simple, {"A"});
    b->SpawnIntervalText = "0.5";
    clickGui("BrowserAutoOff");
    std::vector<int> frames;
    std::size_t seen = copies().size();
    // The loop ends before frame 300, where the twenty-first copy would be due.
    for (int frame = 1; frame < 300; ++frame) { // ten seconds from the first placing
        ticks(1, kDisplayTick);
        if (copies().size() != seen) {
            seen = copies().size();
            frames.push_back(frame);
        }
    }
    EXPECT_EQ(seen, 20u);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i] - frames[i - 1], 15) << "placing " << i + 1;
}

TEST_F(EffectBrowsers, TheCleanUpLooksEveryFiveSeconds) {
    auto b = browser(Kind::Tracked, {"Once"}); // its Start ran in the last tick: the first wait began
    click(0, {512, 384});                      // two ticks
    ASSERT_EQ(b->SpawnedEffects.size(), 1u);
    Object::Destroy(copies().at(0));
    // Five seconds are 160 ticks. The click used 2 and this runs 157, which makes 159; the single
    // tick below reaches the look itself. Until then the list keeps its entry for the destroyed
    // copy.
    ticks(32 * 5 - 3); // one tick before the first look, 5 s after Start
    EXPECT_EQ(b->SpawnedEffects.size(), 1u);
    ticks(1);
    EXPECT_TRUE(b->SpawnedEffects.empty());
}

TEST_F(EffectBrowsers, RandomPlacingFollowsTheSeededDraws) {
    auto b = autoBrowser(Kind::Tracked, {"A"});
    b->RowMode = false;
    b->SpawnIntervalText = "0.5";
    // The wanted places are drawn first and the same seed is then set again, so the browser must
    // repeat the draws exactly: x before z, and two for each copy. Any further draw in between
    // would shift all later places.
    Random::InitState(9);
    std::vector<Vector3> want;
    for (int i = 0; i < 3; ++i) {
        const float rx = Random::Range(-5.0f, 5.0f);
        const float rz = Random::Range(-5.0f, 5.0f);
        want.push_back({rx, 0.4f, rz});
    }
    Random::InitState(9);
    clickGui("BrowserAutoOff");
    ticksUntil([] { return copies().size() >= 3; });
    ASSERT_EQ(copies().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        expectNear(copies()[i]->transform()->position(), want[i]);
}

TEST_F(EffectBrowsers, IntervalFieldIsFilteredAndABadIntervalSwitchesPlacingOff) {
    auto b = autoBrowser(Kind::Offsets, {"Plain"});
    ASSERT_EQ(b->SpawnIntervalText, BuildData::text("SpawnIntervalDefault"));
    b->SpawnIntervalText = "1";
    // The entries build on each other, starting from "1". Letters and the minus sign are dropped,
    // and the field holds at most ten characters: of 123456789 the digits up to 6 still fit behind
    // "1.52". Ten backspaces then empty it.
    const std::pair<const char*, const char*> typing[] = {
        {"a.5", "1.5"}, {"x-2y", "1.52"}, {"123456789", "1.52123456"}, {"\b\b\b\b\b\b\b\b\b\bq", ""}};
    for (auto [typed, want] : typing) {
        typeIntoField(typed);
        EXPECT_EQ(b->SpawnIntervalText, want) << typed;
    }
    // These texts are set directly, without the field's filter. None of them is a number, so the
    // wait fails after the first copy is placed: placing switches itself off and one warning
    // quotes the text.
    for (const char* bad : {"", ".", "1.2.3"}) {
        SCOPED_TRACE(bad);
        b->SpawnIntervalText = bad;
        LogCapture log;
        const std::size_t before = copies().size();
        clickGui("BrowserAutoOff");
        EXPECT_EQ(copies().size(), before + 1); // the first copy is placed before the wait
        EXPECT_FALSE(b->AutoSpawnOn);
        EXPECT_EQ(log.count(LogType::Warning), 1u);
        EXPECT_TRUE(log.contains(BuildData::text("IntervalNotNumberLead") + bad));
        ticks(1);
        EXPECT_TRUE(captionShown("BrowserAutoOff"));
    }
    for (const char* none : {"0", "0.0"}) { // zero waits one frame
        b->SpawnIntervalText = none;
        const std::size_t before = copies().size();
        clickGui("BrowserAutoOff");
        ticks(5);
        // One copy comes in the tick of the click and one in each of the 5 ticks after it, so 6 in
        // all.
        EXPECT_EQ(copies().size(), before + 6) << none;
        clickGui("BrowserAutoOn");
    }
}

TEST_F(EffectBrowsers, TogglesFlipGlobalStatesAndTheirCaptions) {
    auto b = autoBrowser(Kind::Tracked, {"A"});
    EXPECT_TRUE(captionShown("BrowserOrbitOn"));
    clickGui("BrowserOrbitOn");
    EXPECT_FALSE(CameraOrbit::OrbitEnabled);
    clickGui("BrowserGroundOn");
    EXPECT_FALSE(groundRenderer->enabled());
    ticks(1); // the caption changes from the next pass
    EXPECT_TRUE(captionShown("BrowserGroundOff"));
    clickGui("BrowserSlowOff");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.33f);
    // The scale is changed behind the browser's back. Switching slow motion off must still give
    // exactly 1, not the value found or an earlier one.
    Time::setTimeScale(0.5f);
    clickGui("BrowserSlowOn");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    clickGui("BrowserSlowOff");
    ticks(1);
    EXPECT_TRUE(captionShown("BrowserSlowOn"));
    EXPECT_TRUE(captionShown("BrowserOrbitOff"));

    // Slow motion outlives the browser's scene.
    BuildData::addScene("Empty", R"({"objects": []})");
    // The time scale and the orbit switch are global, so loading a scene without a browser must
    // leave both as they were set.
    Engine::get().loadSceneNow("Empty");
    ticks(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.33f);
    EXPECT_FALSE(CameraOrbit::OrbitEnabled);
}

TEST_F(EffectBrowsers, GuiRowsHoldTheirControlsInOrderWithTheirWidths) {
    using K = GUIControl::Kind;
    struct Want {
        Kind kind;
        std::vector<std::pair<K, float>> controls;
    };
    // Builds the control list that the three kinds share; mid holds what differs between the next
    // button and the orbit button. The number is a width, except for an area, where it is the
    // height; -1 means that no width was given.
    const auto row = [](float h, float cap, float prev, float name, float next,
                        std::vector<std::pair<K, float>> mid, float orbit) {
        std::vector<std::pair<K, float>> c{{K::Area, h},      {K::Horizontal, -1}, {K::Label, cap},
                                           {K::Button, prev}, {K::Label, name},    {K::Button, next}};
        c.insert(c.end(), mid.begin(), mid.end());
        for (auto x : std::vector<std::pair<K, float>>{{K::Button, orbit},
                                                       {K::Button, 140},
                                                       {K::TextField, 42},
                                                       {K::Button, 90},
                                                       {K::Button, 100},
                                                       {K::EndHorizontal, -1},
                                                       {K::EndArea, -1}})
            c.push_back(x);
        return c;
    };
    auto offsets = row(30, 50, 20, 190, 20, {{K::Label, -1}}, 140);
    auto simple = row(60, -1, -1, 210, -1, {{K::Label, 150}}, -1);
    auto tracked = row(60, 50, 25, 265, 25, {{K::Space, 80}}, -1);
    // Tracked draws a second area below its row, with two labels pushed apart by a flexible space.
    for (auto x : std::vector<std::pair<K, float>>{{K::Area, 60},
                                                   {K::Horizontal, -1},
                                                   {K::Label, -1},
                                                   {K::FlexibleSpace, -1},
                                                   {K::Label, -1},
                                                   {K::EndHorizontal, -1},
                                                   {K::EndArea, -1}})
        tracked.push_back(x);
    for (const Want& w :
         {Want{Kind::Offsets, offsets}, Want{Kind::Simple, simple}, Want{Kind::Tracked, tracked}}) {
        SCOPED_TRACE(static_cast<int>(w.kind));
        SetUp();
        browser(w.kind, {"A"});
        const auto& d = GUI::lastDrawn();
        // The sizes must agree before the loop, because it reads both lists with one index.
        ASSERT_EQ(d.size(), w.controls.size());
        for (std::size_t i = 0; i < d.size(); ++i) {
            EXPECT_EQ(d[i].kind, w.controls[i].first) << i;
            if (d[i].kind == K::Area) {
                EXPECT_EQ(d[i].area.height, w.controls[i].second);
                EXPECT_EQ(d[i].area.width, 1014);
            } else {
                EXPECT_EQ(d[i].width, w.controls[i].second) << i;
            }
        }
        // Entry 4 of each list is the name label, after the area, the row's start, the caption
        // label and the previous button.
        EXPECT_EQ(d[4].text, "A");
    }
    // The name label shows the effect chosen by the previous button in the same pass.
    SetUp();
    browser(Kind::Offsets, {"A", "B"});
    // From the first of two effects, previous wraps to B. clickGui() runs a single pass, so the
    // label drawn after the button must already show it.
    clickGui("BrowserPrevious");
    EXPECT_EQ(GUI::lastDrawn()[4].text, "B");
}

TEST_F(EffectBrowsers, TrackedLoopingCopiesStopAndGoAndTheCleanupDropsThem) {
    for (Kind kind : {Kind::Tracked, Kind::GuiText}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetUp();
        auto b = browser(kind, {"Loop", "Once"});
        // The particle systems are added to the inactive effects after the browser has started,
        // one looping and one not. They are stopped here, yet the looping copy is expected to emit
        // once it is placed.
        for (auto& e : b->Effects) {
            particles(e, e->name() == "Loop", 8);
            e->GetComponent<ParticleSystem>()->Stop();
        }
        click(0, {512, 384});
        auto copy = copies().at(0);
        EXPECT_TRUE(copy->GetComponent<EmissionStopTimer>());
        EXPECT_TRUE(copy->GetComponent<ParticleLifetimeWatcher>());
        // It stops emitting 2.5 s after it appeared and is gone within 0.5 s of its last particle.
        auto ps = copy->GetComponent<ParticleSystem>();
        const int stopped = ticksUntil([&] { return !ps->isEmitting(); });
        EXPECT_EQ(stopped, 79); // the placing frame counts as the first
        const int gone = ticksUntil([&] { return !copy; });
        // The bound is 8 ticks for the last particle's life, up to 16 until the watcher's next
        // look, and one more tick.
        EXPECT_LE(gone, 8 + 16 + 1);
        EXPECT_EQ(b->SpawnedEffects.size(), 1u);
        // Six seconds are more than the five between two clean-ups, so one is sure to fall within
        // the limit.
        ticksUntil([&] { return b->SpawnedEffects.empty(); }, 32 * 6); // the next clean-up drops it
        EXPECT_TRUE(b->SpawnedEffects.empty());

        b->NextEffect();
        click(0, {512, 384});
        EXPECT_FALSE(copies().at(0)->GetComponent<EmissionStopTimer>()); // not looping
        click(0, {400, 384});
        // Both copies are still listed, so the Delete key has two to remove: it must destroy them
        // and empty the list in the same tick.
        ASSERT_EQ(b->SpawnedEffects.size(), 2u);
        key(KeyCode::Delete);
        EXPECT_TRUE(b->SpawnedEffects.empty());
        EXPECT_TRUE(copies().empty());

        // The clean-up runs again after the browser was deactivated and activated.
        click(0, {512, 384});
        // Deactivating the object ends its running wait, so the clean-up has to be started anew on
        // activation. Its five seconds then count from there, hence the full 160 ticks and one
        // more.
        b->gameObject()->SetActive(false);
        b->gameObject()->SetActive(true);
        Object::Destroy(copies().at(0));
        ticks(32 * 5 + 1);
        EXPECT_TRUE(b->SpawnedEffects.empty());
    }
}

TEST_F(EffectBrowsers, GuiTextListsChildrenByNameAndMovesTheCamera) {
    auto b = browser(Kind::GuiText, {"beta", "Alpha", "alpha", "Gamma"}).as<EffectBrowserGuiText>();
    std::vector<std::string> names;
    for (auto& e : b->Effects)
        names.push_back(e->name());
    // Case is ignored in the order, and among names equal but for case the lower-case one comes
    // first. The children were made with Alpha before alpha, so keeping their order would not
    // pass.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Alpha", "beta", "Gamma"}));
    EXPECT_EQ(b->NameLabel->text(), "alpha");
    EXPECT_EQ(b->CounterLabel->text(), "01 / 04");
    // Messages find their method by name, the same way the screen widgets reach the browser. From
    // the first entry, previous wraps to the fourth; the counter shows the index plus one with two
    // digits.
    b->gameObject()->SendMessage("OnPreviousMessage");
    EXPECT_EQ(b->NameLabel->text(), "Gamma");
    EXPECT_EQ(b->CounterLabel->text(), "04 / 04");

    auto cam = camera_->transform();
    const std::string axis = BuildData::text("CameraMoveAxis");
    // Just the sign of the axis counts: 0.2 for three ticks moves the camera 3 down, from 10 to 7,
    // and -3 for one tick moves it 1 back up to 8.
    Input::SimulateAxis(axis, 0.2f);
    ticks(3);
    expectNear(cam->position(), {0, 7, 0}); // one unit a frame along its view
    Input::SimulateAxis(axis, -3);
    ticks(1);
    expectNear(cam->position(), {0, 8, 0});
    // Without this reset the axis would keep moving the camera in the two ticks of the click
    // below.
    Input::SimulateAxis(axis, 0);
    // The camera is turned as well as moved, so the middle button is seen to restore both the
    // position and the rotation it had at the start.
    cam->setRotation(Quaternion::Euler(45, 10, 0));
    click(2, {512, 384}); // home
    expectNear(cam->position(), {0, 10, 0});
    expectNear(cam->forward(), {0, -1, 0});

    b->gameObject()->SendMessage("ToggleGround");
    EXPECT_FALSE(groundRenderer->enabled());
    b->gameObject()->SendMessage("ToggleCameraOrbit");
    EXPECT_FALSE(CameraOrbit::OrbitEnabled);
    b->gameObject()->SendMessage("ToggleSlowMotion");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.33f);

    // Without a main camera the browser does nothing but keeps working.
    LogCapture log;
    // From here there is no camera to cast a ray with, move or send home. Choosing must go on
    // working: the index is still on Gamma, the last entry, so the right arrow wraps to alpha.
    camera_->gameObject()->SetActive(false);
    Input::SimulateAxis(axis, 1);
    click(0, {512, 384});
    click(2, {512, 384});
    key(KeyCode::RightArrow);
    EXPECT_EQ(b->NameLabel->text(), "alpha");
    EXPECT_EQ(log.count(LogType::Exception), 0u);
}

TEST_F(EffectBrowsers, ScreenWidgetsHoverAndSendTheirMessagesOnALeftClick) {
    auto b = browser(Kind::GuiText, {"A", "B", "C"}).as<EffectBrowserGuiText>();
    // Makes an inactive screen texture whose position is a fraction of the screen. With a scale of
    // zero its size comes from the pixel inset alone, 100 by 40. The caller adds the widget, fills
    // in its fields and then activates it.
    const auto widget = [&](const std::string& name, Vector3 viewport) {
        auto go = make(name, {}, viewport);
        go->transform()->setLocalScale({0, 0, 0});
        go->SetActive(false);
        go->AddComponent<GUITexture>()->pixelInset = {0, 0, 100, 40};
        return go;
    };
    // The button's rectangle is (512, 384)-(612, 424), over the ground.
    auto buttonGo = widget("Next", {0.5f, 0.5f, 0});
    auto button = buttonGo->AddComponent<ScreenTextureButton>();
    button->HoverColor = Color(1, 0, 0, 1);
    button->MessageName = "OnNextMessage";
    button->MessageTarget = b->gameObject();
    buttonGo->SetActive(true);
    // On the 1024 by 768 screen this one starts at about (102, 77), so the point (110, 80) used
    // below lies inside it.
    auto toggleGo = widget("Ground", {0.1f, 0.1f, 0});
    make("Label", toggleGo)->AddComponent<GUIText>();
    auto toggle = toggleGo->AddComponent<ScreenTextureToggle>();
    toggle->NormalTexture = {"Normal"};
    toggle->HoverTexture = {"Hover"};
    toggle->MessageName = "ToggleGround";
    toggle->MessageTarget = b->gameObject();
    toggleGo->SetActive(true);
    ticks(1);
    EXPECT_EQ(button->ScreenRect, (Rect{512, 384, 100, 40}));
    auto tex = buttonGo->GetComponent<GUITexture>();
    EXPECT_EQ(tex->color(), Color(Color32{128, 128, 128, 128}));

    // The left and bottom edges belong to the rectangle, the right and top ones do not: x = 611 is
    // inside and x = 612 is outside.
    const std::pair<Vector2, bool> points[] = {
        {{512, 384}, true}, {{611, 423}, true}, {{612, 400}, false}, {{511, 400}, false}};
    for (auto [p, inside] : points) {
        Input::SimulateMousePosition(p);
        ticks(1);
        EXPECT_EQ(tex->color() == Color(1, 0, 0, 1), inside) << p.x << "," << p.y;
    }
    // One left click on the button over the ground both chooses the next effect and places one.
    click(0, {520, 390});
    EXPECT_EQ(b->CurrentIndex, 1);
    EXPECT_EQ(copies().size(), 1u);
    // A right click changes nothing, although the pointer is still over the button.
    click(1, {520, 390});
    EXPECT_EQ(b->CurrentIndex, 1);

    auto label = toggleGo->GetComponentInChildren<GUIText>();
    auto toggleTex = toggleGo->GetComponent<GUITexture>();
    EXPECT_NEAR(label->color().a, 128 / 255.0f * 1.75f, 1e-5f); // about 0.88
    Input::SimulateMousePosition({110, 80});
    ticks(1);
    EXPECT_TRUE(toggle->IsHovered);
    EXPECT_EQ(toggleTex->texture.name, "Hover");
    // The click flips the widget's own state and also sends ToggleGround to the browser, which
    // hides the ground's renderer.
    click(0, {110, 80});
    EXPECT_FALSE(toggle->State);
    EXPECT_FALSE(groundRenderer->enabled());
    // Switching off dims the label through its alpha, from 128 to 48 before the factor of 1.75;
    // the red value checked next stays as it was.
    EXPECT_NEAR(label->color().a, 48 / 255.0f * 1.75f, 1e-5f); // about 0.33
    EXPECT_NEAR(label->color().r, 128 / 255.0f * 1.75f, 1e-5f);
    Input::SimulateMousePosition({900, 700});
    ticks(1);
    EXPECT_EQ(toggleTex->texture.name, "Normal");

    LogCapture log; // a message nobody receives is reported by the engine
    button->MessageName = "NoSuchMessage";
    click(0, {520, 390});
    EXPECT_TRUE(log.contains("SendMessage NoSuchMessage has no receiver!"));
}
