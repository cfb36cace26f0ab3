#pragma once

#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <string>

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
};

// Mouse, keys and axes of the current frame. A headless run feeds them with the Simulate
// functions; what is fed between two frames is seen by the next frame.
struct Input {
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static Vector3 mousePosition();
    static float GetAxis(const std::string& name);

    static void SimulateMousePosition(const Vector2& screen);
    static void SimulateMouseButton(int button, bool down);
    static void SimulateKey(KeyCode key, bool down);
    static void SimulateAxis(const std::string& name, float value);

    // Frame loop only.
    static void beginFrame();
    static void endFrame();
    static void reset();
};

} // namespace engine
