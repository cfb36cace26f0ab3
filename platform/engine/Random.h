#pragma once

#include <cstdint>

namespace engine {

// The engine's seedable random numbers (one generator for the whole program).
struct Random {
    static void InitState(std::uint32_t seed);
    // A float drawn uniformly between min and max, both included.
    static float Range(float min, float max);
    // An int drawn uniformly from min (included) to max (excluded); min when max <= min.
    static int Range(int min, int max);
    static float value(); // 0..1, both included
};

} // namespace engine
