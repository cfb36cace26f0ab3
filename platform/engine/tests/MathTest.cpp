/*
 * Checks the numeric rules of the math helpers that callers depend on at the edges: rounding of
 * halves, opposite or zero vectors, angle ranges, clamping and random bounds. Rotations are mostly
 * compared by their effect or as rotations, because different angle triples can describe the same
 * one. Results that carry rounding error are compared within a tolerance.
 */
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {
void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// A division by a zero length shows up as NaN or infinity, which this tells apart from a merely
// wrong rotation.
bool finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
} // namespace

TEST(Math, RoundToIntHalvesToEven) {
    // A half goes to the even neighbour: 1.5 and 2.5 both give 2, while 37.5 gives 38.
    const std::pair<float, int> cases[] = {{0.5f, 0},  {1.5f, 2},     {2.5f, 2},  {12.5f, 12}, {37.5f, 38},
                                           {-0.5f, 0}, {127.5f, 128}, {0.49f, 0}, {-1.5f, -2}};
    for (auto [v, want] : cases)
        EXPECT_EQ(Mathf::RoundToInt(v), want) << v;
    // Not a number, infinite, or outside the int range of about 2.1e9 either way: all give the
    // smallest int.
    for (float v : {NAN, INFINITY, -INFINITY, 3e9f, -3e9f})
        EXPECT_EQ(Mathf::RoundToInt(v), std::numeric_limits<int>::min()) << v;
}

TEST(Math, FromToRotationTurnsOntoTargetIncludingOpposites) {
    // Opposite vectors have a zero cross product and so no unique axis to turn about. Equal ones
    // need no turn, and the last pair is an ordinary oblique case.
    const Vector3 cases[][2] = {{{0, 1, 0}, {0, -1, 0}},         {{1, 0, 0}, {-1, 0, 0}},
                                {{0, 0, 1}, {0, 0, -1}},         {{0, 1, 0}, {1, 0, 0}},
                                {{0, 1, 0}, {0, 1, 0}},          {{1, 2, 3}, {-1, -2, -3}},
                                {{0, 1, 0}, {0.3f, -0.9f, 0.1f}}};
    for (auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c[0], c[1]);
        ASSERT_TRUE(finite(q));
        // A rotation keeps length, so both sides are compared as unit vectors; (1, 2, 3) is not
        // one itself.
        expectNear(q * c[0].normalized(), c[1].normalized());
    }
    EXPECT_TRUE(finite(Quaternion::FromToRotation(Vector3::zero(), Vector3::up())));
    // A zero vector has no direction to turn from, so the result is no rotation.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Math, EulerRoundTripsInZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 0, 0}, {0, 270, 0}, {45, 90, 10}, {300, 200, 100}};
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Compares the rotations, not the triples, since the angles read back may differ from
        // those put in.
        EXPECT_EQ(Quaternion::Euler(back), q) << e.ToString() << " read back as " << back.ToString();
    }
    // Z first, then X, then Y: a point on +z turned by x=90 then y=90 lands on +x.
    expectNear(Quaternion::Euler(0, 90, 0) * (Quaternion::Euler(90, 0, 0) * Vector3::forward()),
               Vector3::down());
    expectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
    // Shows the order: z takes +y to -x, and y then takes -x to +z. With y first, +y would stay
    // put and end at -x.
    expectNear(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward());
}

TEST(Math, VectorHelpers) {
    expectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 0.25f), {0.25f, 0, 0});
    // A step longer than the distance stops at the target, and Lerp below likewise limits its
    // factor to 1.
    expectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 2.0f), {1, 0, 0});
    expectNear(Vector3::Lerp({0, 0, 0}, {2, 2, 2}, 1.5f), {2, 2, 2});
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({0, 0, 0}, {0, 1, 0}), 0.0f);
    expectNear(Vector3::Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    // Too short to have a usable direction, so it gives zero instead of a blown-up vector.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    // Vector equality has a tolerance between these two differences, 5e-6 and 2e-5.
    EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(5e-6f, 0, 0));
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(2e-5f, 0, 0));
    const Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
}

TEST(Math, RandomIsSeedableAndInclusive) {
    Random::InitState(7);
    const float first = Random::Range(0.0f, 360.0f);
    // The same seed must start the same sequence again.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0.0f, 360.0f), first);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(-5.0f, 5.0f);
        EXPECT_GE(v, -5.0f);
        EXPECT_LE(v, 5.0f);
        // Unlike the float range, the int range leaves out its upper bound and gives 0, 1 or 2.
        const int n = Random::Range(0, 3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
    }
}

TEST(Math, EulerAnglesReadBackExactlyAroundThePoles) {
    // Tilts within a fraction of a degree of +-90, on either side and exactly on it, with turns
    // about y and z: setting the read angles gives the same rotation back.
    for (float pole : {90.0f, -90.0f})
        for (float off : {0.0f, 0.001f, -0.001f, 0.01f, -0.05f, 0.2f, -0.25f, 0.3f, 0.6f})
            for (Vector3 turn :
                 {Vector3{0, 0, 0}, Vector3{30, 0, 0}, Vector3{0, 20, 0}, Vector3{-40, 75, 0}}) {
                // Only two parts of the turn are used: its x as the angle about y, and its y as
                // the angle about z.
                const Quaternion q = Quaternion::Euler(pole + off, turn.x, turn.y);
                const Vector3 back = q.eulerAngles();
                EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), q), 1e-3f)
                    << "tilt " << pole + off << " turns " << turn.ToString() << " read back as "
                    << back.ToString();
                // A tilt past the pole reads as the same tilt short of it, turned half round.
                const float tilt = back.x > 180 ? back.x - 360 : back.x;
                // At +90 with an offset of 0.2, the tilt of 90.2 reads as 89.8. Near -90 the angle
                // reads as about 270, hence the 360 taken off above.
                EXPECT_NEAR(tilt, pole > 0 ? 90 - std::fabs(off) : -90 + std::fabs(off), 1e-3f);
            }
}
