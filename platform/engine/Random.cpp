/*
 * Draws all its numbers from one generator with a fixed starting seed, so the same calls in the
 * same order repeat their results.
 */
#include "engine/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& generator() {
    static std::mt19937 g(0x4b657374u);
    return g;
}
} // namespace

void Random::InitState(std::uint32_t seed) {
    generator().seed(seed);
}

float Random::value() {
    return static_cast<float>(generator()() / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // The distribution includes both ends, hence max - 1.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(generator());
}

} // namespace engine
