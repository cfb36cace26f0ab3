#pragma once

namespace engine {

// How far short of its end a wait or a lifetime may fall and still count as over: frame steps are
// floats (1/25 s is a little less than 1/25), so twenty-five of them would otherwise fall short of
// one second by a frame. Far below any frame's length.
inline constexpr double kClockTolerance = 1e-5;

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
