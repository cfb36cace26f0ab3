/*
 * Draws the effect browser's controls as an immediate-mode row and places copies of the current
 * effect at an interval. OnGUI acts on each click as it draws the button; the automatic button
 * goes through ToggleAutoSpawn, which starts or stops AutoSpawnRoutine by name. The routine takes
 * a copy from the derived class's SpawnCurrentEffect, moves it in placeAutomatically and parses
 * SpawnIntervalText again in every round, so an edit of the text field counts from the next round.
 * Derived classes also supply the row's widths and the ground renderer.
 */
#include "AutoSpawnEffectBrowser.h"

#include "CameraOrbit.h"

#include "engine/BuildData.h"
#include "engine/Debug.h"
#include "engine/GUILayout.h"
#include "engine/Random.h"
#include "engine/Regex.h"
#include "engine/Screen.h"
#include "engine/Single.h"

using namespace engine;

// The routine is registered under a name because ToggleAutoSpawn starts and stops it through a
// string, not a function pointer.
const ClassInfo& AutoSpawnEffectBrowser::Class() {
    static const ClassInfo info =
        ClassBuilder<AutoSpawnEffectBrowser>("AutoSpawnEffectBrowser")
            .base<EffectBrowser>()
            .field("RowMode", &AutoSpawnEffectBrowser::RowMode)
            .field("RowStep", &AutoSpawnEffectBrowser::RowStep)
            .field("SpawnRange", &AutoSpawnEffectBrowser::SpawnRange)
            .field("NextRowX", &AutoSpawnEffectBrowser::NextRowX)
            .field("SpawnIntervalText", &AutoSpawnEffectBrowser::SpawnIntervalText)
            .coroutine("AutoSpawnRoutine", &AutoSpawnEffectBrowser::AutoSpawnRoutine)
            .build();
    return info;
}

AutoSpawnEffectBrowser::AutoSpawnEffectBrowser() {
    // A build without this text leaves the interval empty rather than asking for a missing entry.
    if (BuildData::hasText("SpawnIntervalDefault"))
        SpawnIntervalText = BuildData::text("SpawnIntervalDefault");
}

// The copy's own height is read before it is moved and added to the browser's, so an effect
// authored above the ground keeps that offset in both modes.
void AutoSpawnEffectBrowser::placeAutomatically(const Ref<GameObject>& copy) {
    const Vector3 p = transform()->position();
    const float y = copy->transform()->position().y;
    if (RowMode) {
        // With the defaults (step 1, range 5, start -5) the first copy lands at -5; the next
        // value, -6, is past the end and becomes 5, and the row then runs 5, 4, 3 down to -5 and
        // starts again at 5.
        copy->transform()->setPosition(p + Vector3{NextRowX, y, 0});
        // The row wraps only at the end the step moves toward: a row started above the range
        // runs down into it instead of jumping to its other end.
        NextRowX -= RowStep;
        // The comparisons are strict, so a copy can stand exactly on either end. A step of 0
        // matches neither branch and keeps the row at one spot.
        if (RowStep > 0 && NextRowX < -SpawnRange)
            NextRowX = SpawnRange;
        else if (RowStep < 0 && NextRowX > SpawnRange)
            NextRowX = -SpawnRange;
    } else {
        // Drawn as separate statements, x before z, so that a seeded run gives the same positions
        // each time.
        const float rx = Random::Range(-SpawnRange, SpawnRange);
        const float rz = Random::Range(-SpawnRange, SpawnRange);
        copy->transform()->setPosition(p + Vector3{rx, 0, rz} + Vector3{0, y, 0});
    }
}

Coroutine AutoSpawnEffectBrowser::AutoSpawnRoutine() {
    for (;;) {
        // Placing comes before the interval is read, so a text that is not a number still yields
        // one copy before the routine ends.
        if (auto copy = SpawnCurrentEffect())
            placeAutomatically(copy);
        float interval = 0;
        if (!Single::TryParse(SpawnIntervalText, interval)) {
            Debug::LogWarning(BuildData::text("IntervalNotNumberLead") + SpawnIntervalText +
                                  BuildData::text("IntervalNotNumberEnd"),
                              Ref<Object>(this));
            // Cleared here because the routine ends by itself; otherwise the button would still
            // show "on" and the next click would stop instead of start.
            AutoSpawnOn = false;
            co_return;
        }
        // Every round has to suspend, or the loop would never hand control back to the engine. An
        // interval of 0 therefore means one copy a frame.
        if (interval > 0)
            co_await WaitForSeconds{interval};
        else
            co_await NextFrame{};
    }
}

void AutoSpawnEffectBrowser::ToggleAutoSpawn() {
    const bool wasOn = AutoSpawnOn;
    // Flipped before the routine is started, since the routine may clear the flag on a bad text
    // and a later assignment here would undo that.
    AutoSpawnOn = !AutoSpawnOn;
    if (wasOn)
        StopCoroutine(BuildData::text("AutoSpawnRoutineName"));
    else
        StartCoroutine(BuildData::text("AutoSpawnRoutineName"));
}

void AutoSpawnEffectBrowser::OnGUI() {
    const RowLayout l = rowLayout();
    const auto text = [](const char* key) { return BuildData::text(key); };
    const auto state = [&](const char* on, const char* off, bool value) { return text(value ? on : off); };
    const auto label = [&](const std::string& s, float w) {
        if (w < 0)
            GUILayout::Label(s);
        else
            GUILayout::Label(s, {GUILayout::Width(w)});
    };
    const auto button = [&](const std::string& s, float w) {
        return w < 0 ? GUILayout::Button(s) : GUILayout::Button(s, {GUILayout::Width(w)});
    };

    // Leaves 5 pixels at each side: a screen 800 wide gives an area from 5 to 795.
    const float areaWidth = static_cast<float>(Screen::width()) - 10;
    GUILayout::BeginArea({5, 20, areaWidth, l.areaHeight});
    GUILayout::BeginHorizontal();
    label(text("BrowserCaption"), l.caption);
    // Handled before the name label is drawn, so a click on previous shows the new name in the
    // same pass, while next, drawn after the label, shows it in the following one.
    if (button(text("BrowserPrevious"), l.previous))
        PreviousEffect();
    label(currentEffectName(), l.name);
    if (button(text("BrowserNext"), l.next))
        NextEffect();
    // kHintInSecondRow is -2, which the label helper would take for a natural width, so it has to
    // be excluded here.
    if (l.hint != kHintInSecondRow)
        label(text("BrowserHint"), l.hint);
    if (l.fixedSpace > 0)
        GUILayout::Space(l.fixedSpace);
    if (button(state("BrowserOrbitOn", "BrowserOrbitOff", CameraOrbit::OrbitEnabled), l.orbit))
        ToggleCameraOrbit();
    if (button(state("BrowserAutoOn", "BrowserAutoOff", AutoSpawnOn), 140))
        ToggleAutoSpawn();
    SpawnIntervalText = GUILayout::TextField(SpawnIntervalText, kIntervalMaxLength, {GUILayout::Width(42)});
    // Filtered in every pass right after the field, so whatever the pattern matches is gone before
    // the routine next reads the text.
    SpawnIntervalText = Regex::Replace(SpawnIntervalText, text("IntervalFilterPattern"), "");
    auto ground = groundRenderer();
    // The button call stands before the last test on purpose: the button is drawn even without a
    // ground renderer, and only its click is ignored.
    if (button(state("BrowserGroundOn", "BrowserGroundOff", ground && ground->enabled()), 90) && ground)
        toggleRenderer(ground);
    if (button(state("BrowserSlowOn", "BrowserSlowOff", SlowMotionOn), 100))
        toggleSlowMotion();
    GUILayout::EndHorizontal();
    GUILayout::EndArea();

    if (l.hint == kHintInSecondRow) {
        GUILayout::BeginArea({5, 50, areaWidth, 60});
        GUILayout::BeginHorizontal();
        GUILayout::Label(text("BrowserHint"));
        GUILayout::FlexibleSpace();
        GUILayout::Label(text("BrowserTrackedNote"));
        GUILayout::EndHorizontal();
        GUILayout::EndArea();
    }
}
