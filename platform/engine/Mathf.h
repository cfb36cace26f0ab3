#pragma once

#include <cmath>

namespace engine {

// The engine's float helpers.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.17549435e-38f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float Abs(float v) { return std::fabs(v); }
    // Rounds to the nearest integer; a value exactly halfway goes to the even neighbour.
    // NaN and values beyond int give int's smallest value.
    static int RoundToInt(float v);
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static bool Approximately(float a, float b);
};

} // namespace engine
