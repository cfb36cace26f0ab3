/*
 * Turns simulated input into per-frame button and key state. Presses and releases wait in pending
 * sets until beginFrame makes them visible, and endFrame drops them again, while held lasts from
 * press to release. Mouse position and axes skip the queue and change at once.
 */
#include "engine/Input.h"

#include <map>
#include <set>

namespace engine {

namespace {
struct State {
    Vector2 mouse;
    std::set<int> held, down, up, pendingDown, pendingUp;
    std::map<std::string, float> axes;
};
State& state() {
    static State s;
    return s;
}
// Mouse buttons and keys share the same sets; the offset keeps Backspace (8, stored as 1008) apart
// from mouse button 8.
int keyId(KeyCode k) {
    return 1000 + static_cast<int>(k);
}
} // namespace

bool Input::GetMouseButtonDown(int b) {
    return state().down.count(b) > 0;
}
bool Input::GetMouseButton(int b) {
    return state().held.count(b) > 0;
}
bool Input::GetMouseButtonUp(int b) {
    return state().up.count(b) > 0;
}
bool Input::GetKeyDown(KeyCode k) {
    return state().down.count(keyId(k)) > 0;
}
bool Input::GetKey(KeyCode k) {
    return state().held.count(keyId(k)) > 0;
}
bool Input::GetKeyUp(KeyCode k) {
    return state().up.count(keyId(k)) > 0;
}
Vector3 Input::mousePosition() {
    return {state().mouse.x, state().mouse.y, 0};
}
// An axis that was never fed reads 0.
float Input::GetAxis(const std::string& name) {
    auto it = state().axes.find(name);
    return it == state().axes.end() ? 0.0f : it->second;
}

void Input::SimulateMousePosition(const Vector2& p) {
    state().mouse = p;
}
void Input::SimulateMouseButton(int b, bool down) {
    (down ? state().pendingDown : state().pendingUp).insert(b);
}
void Input::SimulateKey(KeyCode k, bool down) {
    (down ? state().pendingDown : state().pendingUp).insert(keyId(k));
}
void Input::SimulateAxis(const std::string& name, float v) {
    state().axes[name] = v;
}

void Input::beginFrame() {
    State& s = state();
    s.down = std::move(s.pendingDown);
    s.up = std::move(s.pendingUp);
    s.pendingDown.clear();
    s.pendingUp.clear();
    // Presses are applied before releases, so a click fed whole between two frames reports both
    // down and up but is not held.
    for (int b : s.down)
        s.held.insert(b);
    for (int b : s.up)
        s.held.erase(b);
}

void Input::endFrame() {
    state().down.clear();
    state().up.clear();
}

void Input::reset() {
    state() = State{};
}

} // namespace engine
