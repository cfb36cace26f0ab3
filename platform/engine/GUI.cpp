/*
 * Keeps the immediate-mode GUI's state in one static State and feeds simulated input through it.
 * Simulate calls fill the pending members, beginPass moves them into the current pass, and Button
 * and TextField use them up while GUILayout calls record what they draw. endPass then publishes
 * the recorded controls and whatever input nobody took. The frame loop must therefore call
 * beginPass, the drawing code and endPass in that order.
 */
#include "engine/GUILayout.h"

#include <algorithm>

namespace engine {

namespace {
// The pending members wait for the next pass, clicks, typing and drawing belong to the current
// one, and unmatched, typingUnmatched and drawn describe the last finished one.
struct State {
    std::vector<std::string> pendingClicks, clicks, unmatched;
    std::string pendingTyping, typing;
    // Flags are kept apart from the text because typing an empty string still counts as typing.
    bool typingPending = false, typingActive = false, typingUnmatched = false;
    std::vector<GUIControl> drawing, drawn;
};
State& state() {
    static State s;
    return s;
}
GUIControl control(GUIControl::Kind kind, std::string text = {}, float width = -1) {
    GUIControl c;
    c.kind = kind;
    c.text = std::move(text);
    c.width = width;
    return c;
}
// The last option wins: Width(50) followed by Width(80) gives 80, and no option leaves -1.
float widthOf(std::initializer_list<GUILayoutOption> options) {
    float w = -1;
    for (const auto& o : options)
        w = o.width;
    return w;
}
} // namespace

void GUI::SimulateButtonClick(const std::string& caption) {
    state().pendingClicks.push_back(caption);
}
// Calls before the same pass join up: "ab" and then "\bc" turn an empty field into "ac".
void GUI::SimulateTyping(const std::string& text) {
    state().pendingTyping += text;
    state().typingPending = true;
}
const std::vector<GUIControl>& GUI::lastDrawn() {
    return state().drawn;
}
const std::vector<std::string>& GUI::unmatchedClicks() {
    return state().unmatched;
}
bool GUI::typingUnmatched() {
    return state().typingUnmatched;
}

// Input simulated during a pass goes to the pending members and waits for the next one. The clear
// calls matter because a moved-from container has no guaranteed contents.
void GUI::beginPass() {
    State& s = state();
    s.clicks = std::move(s.pendingClicks);
    s.pendingClicks.clear();
    s.typing = std::move(s.pendingTyping);
    s.pendingTyping.clear();
    s.typingActive = s.typingPending;
    s.typingPending = false;
    s.drawing.clear();
}
void GUI::endPass() {
    State& s = state();
    s.unmatched = std::move(s.clicks);
    s.clicks.clear();
    // Still set only if no text field took the typing in this pass.
    s.typingUnmatched = s.typingActive;
    s.typingActive = false;
    s.drawn = std::move(s.drawing);
    s.drawing.clear();
}
void GUI::reset() {
    state() = State{};
}
void GUI::record(GUIControl c) {
    state().drawing.push_back(std::move(c));
}
// Removes a single entry, so one click answers one button; two queued clicks on the same caption
// can answer two buttons.
bool GUI::takeClick(const std::string& caption) {
    auto& clicks = state().clicks;
    auto it = std::find(clicks.begin(), clicks.end(), caption);
    if (it == clicks.end())
        return false;
    clicks.erase(it);
    return true;
}
// The first caller in a pass takes all the typing and later fields get their text back unchanged.
// A '\b' on empty text is ignored, so "a" with "\b\bxy" becomes "xy".
std::string GUI::applyTyping(const std::string& text) {
    State& s = state();
    if (!s.typingActive)
        return text;
    s.typingActive = false;
    std::string out = text;
    for (char ch : s.typing) {
        if (ch == '\b') {
            if (!out.empty())
                out.pop_back();
        } else {
            out += ch;
        }
    }
    return out;
}

void GUILayout::BeginArea(const Rect& r) {
    GUIControl c = control(GUIControl::Kind::Area);
    c.area = r;
    GUI::record(c);
}
void GUILayout::EndArea() {
    GUI::record(control(GUIControl::Kind::EndArea));
}
void GUILayout::BeginHorizontal() {
    GUI::record(control(GUIControl::Kind::Horizontal));
}
void GUILayout::EndHorizontal() {
    GUI::record(control(GUIControl::Kind::EndHorizontal));
}
void GUILayout::Label(const std::string& text, std::initializer_list<GUILayoutOption> options) {
    GUI::record(control(GUIControl::Kind::Label, text, widthOf(options)));
}
bool GUILayout::Button(const std::string& text, std::initializer_list<GUILayoutOption> options) {
    GUI::record(control(GUIControl::Kind::Button, text, widthOf(options)));
    return GUI::takeClick(text);
}
std::string GUILayout::TextField(const std::string& text, int maxLength,
                                 std::initializer_list<GUILayoutOption> options) {
    // Typing comes before the cut: "abc" with "de" typed and maxLength 4 gives "abcd". Text that
    // is already too long is cut even without typing, and a negative maxLength means no limit.
    std::string out = GUI::applyTyping(text);
    if (maxLength >= 0 && out.size() > static_cast<std::size_t>(maxLength))
        out.resize(static_cast<std::size_t>(maxLength));
    GUIControl c = control(GUIControl::Kind::TextField, out, widthOf(options));
    c.maxLength = maxLength;
    GUI::record(c);
    return out;
}
void GUILayout::Space(float pixels) {
    GUI::record(control(GUIControl::Kind::Space, {}, pixels));
}
void GUILayout::FlexibleSpace() {
    GUI::record(control(GUIControl::Kind::FlexibleSpace));
}

} // namespace engine
