/*
 * Draws one direction at start and moves the object along it every frame, in local space. Start
 * must run first, because Update only reads Direction.
 */
#include "RandomDirectionMover.h"

#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"

using namespace engine;

const ClassInfo& RandomDirectionMover::Class() {
    static const ClassInfo info = ClassBuilder<RandomDirectionMover>("RandomDirectionMover")
                                      .base<MonoBehaviour>()
                                      .field("Speed", &RandomDirectionMover::Speed)
                                      .field("BaseDirection", &RandomDirectionMover::BaseDirection)
                                      .field("AxisMask", &RandomDirectionMover::AxisMask)
                                      .field("UseGravity", &RandomDirectionMover::UseGravity)
                                      .build();
    return info;
}

void RandomDirectionMover::Start() {
    const float x = Random::Range(0.0f, 360.0f);
    const float y = Random::Range(0.0f, 360.0f);
    const float z = Random::Range(0.0f, 360.0f);
    // The mask is applied after normalizing, so the result is usually shorter than one and the
    // pace varies by object. A draw of (100, 200, 200) has length 300; mask (0, 0, 1) leaves z =
    // 0.67, which at Speed 30 gives about 20 units a second.
    Direction = Vector3::Scale(Vector3{x, y, z}.normalized(), AxisMask) + BaseDirection;
}

void RandomDirectionMover::Update() {
    transform()->Translate(Direction * Speed * Time::deltaTime(), Space::Self);
    if (UseGravity)
        transform()->Translate(Physics::gravity() * Time::deltaTime(), Space::Self);
}
