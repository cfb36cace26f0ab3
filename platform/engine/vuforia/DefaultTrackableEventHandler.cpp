#include "engine/vuforia/DefaultTrackableEventHandler.h"

#include "engine/Collider.h"
#include "engine/Renderer.h"

namespace engine::vuforia {

const ClassInfo& DefaultTrackableEventHandler::Class() {
    static const ClassInfo info = ClassBuilder<DefaultTrackableEventHandler>("DefaultTrackableEventHandler")
                                      .base<MonoBehaviour>()
                                      .method("OnTrackingFound", &DefaultTrackableEventHandler::OnTrackingFound)
                                      .method("OnTrackingLost", &DefaultTrackableEventHandler::OnTrackingLost)
                                      .build();
    return info;
}

void DefaultTrackableEventHandler::Start() { OnTrackingLost(); }
void DefaultTrackableEventHandler::OnTrackingFound() { setContentEnabled(true); }
void DefaultTrackableEventHandler::OnTrackingLost() { setContentEnabled(false); }

void DefaultTrackableEventHandler::setContentEnabled(bool on) {
    for (auto& r : gameObject()->GetComponentsInChildren<Renderer>(true))
        r->setEnabled(on);
    for (auto& c : gameObject()->GetComponentsInChildren<Collider>(true))
        c->setEnabled(on);
}

} // namespace engine::vuforia
