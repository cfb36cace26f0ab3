/*
 * Moves a progress bar's value each frame by direction, speed and frame time, so the pace does not
 * depend on the frame rate. Start must find the bar among the object's children before Update uses
 * it.
 */
#include "ProgressPingPong.h"

#include "engine/Time.h"

using namespace engine;

const ClassInfo& ProgressPingPong::Class() {
    static const ClassInfo info = ClassBuilder<ProgressPingPong>("ProgressPingPong")
                                      .base<MonoBehaviour>()
                                      .field("FillSpeed", &ProgressPingPong::FillSpeed)
                                      .field("PingPongMode", &ProgressPingPong::PingPongMode)
                                      .field("FillDirection", &ProgressPingPong::FillDirection)
                                      .field("ProgressBar", &ProgressPingPong::ProgressBar)
                                      .build();
    return info;
}

void ProgressPingPong::Start() {
    ProgressBar = GetComponentInChildren<ngui::UIProgressBar>();
}

void ProgressPingPong::Update() {
    ProgressBar->setValue(ProgressBar->value() + FillDirection * Time::deltaTime() * FillSpeed);
    if (PingPongMode) {
        // The direction is set, not flipped, so a bar still above 0.9 on the next frame keeps
        // going down: 0.92 sets -1, and 0.91 sets -1 again.
        if (ProgressBar->value() >= 0.9f)
            FillDirection = -1.0f;
        if (ProgressBar->value() <= 0.1f)
            FillDirection = 1.0f;
        return;
    }
    if (ProgressBar->value() >= 1.0f)
        ProgressBar->setValue(0.0f);
}
