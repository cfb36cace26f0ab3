#include "engine/Mathf.h"
#include "engine/Quaternion.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Math, RoundToIntHalvesToEven) {
    const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {12.5f, 12}, {37.5f, 38}, {-0.5f, 0}, {127.5f, 128}};
    for (auto [v, want] : cases)
        EXPECT_EQ(Mathf::RoundToInt(v), want) << v;
}
