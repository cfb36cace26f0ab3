/*
 * Turns the object once at start, then moves it at a constant pace along its own axes, so the
 * drawn rotation steers the path.
 */
#include "RandomHeadingMover.h"

#include "engine/Random.h"
#include "engine/Time.h"

using namespace engine;

const ClassInfo& RandomHeadingMover::Class() {
    static const ClassInfo info = ClassBuilder<RandomHeadingMover>("RandomHeadingMover")
                                      .base<MonoBehaviour>()
                                      .field("Speed", &RandomHeadingMover::Speed)
                                      .field("RotationMask", &RandomHeadingMover::RotationMask)
                                      .field("MoveDirection", &RandomHeadingMover::MoveDirection)
                                      .build();
    return info;
}

void RandomHeadingMover::Start() {
    const float x = Random::Range(0.0f, 360.0f);
    const float y = Random::Range(0.0f, 360.0f);
    const float z = Random::Range(0.0f, 360.0f);
    // With the default mask, a draw of (10, 20, 30) becomes (0, 0, 30). That roll turns the object
    // about z and leaves the default MoveDirection, also z, pointing the same way.
    HeadingAngles = Vector3::Scale({x, y, z}, RotationMask);
    transform()->setLocalEulerAngles(HeadingAngles);
}

void RandomHeadingMover::Update() {
    transform()->Translate(MoveDirection * Speed * Time::deltaTime(), Space::Self);
}
