#pragma once

namespace engine {

// The frame clock. deltaTime is the frame's step scaled by timeScale.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static long frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
};

} // namespace engine
