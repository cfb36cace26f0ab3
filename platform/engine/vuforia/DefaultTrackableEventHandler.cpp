/*
 * Switches the renderers and colliders below a target on or off as tracking changes, then runs the
 * callbacks set in the scene.
 */
#include "engine/vuforia/DefaultTrackableEventHandler.h"

#include "engine/Collider.h"
#include "engine/Renderer.h"

namespace engine::vuforia {

const ClassInfo& DefaultTrackableEventHandler::Class() {
    static const ClassInfo info =
        ClassBuilder<DefaultTrackableEventHandler>("DefaultTrackableEventHandler")
            .base<MonoBehaviour>()
            .field("onTrackingFound", &DefaultTrackableEventHandler::onTrackingFound)
            .field("onTrackingLost", &DefaultTrackableEventHandler::onTrackingLost)
            .method("OnTrackingFound", &DefaultTrackableEventHandler::OnTrackingFound)
            .method("OnTrackingLost", &DefaultTrackableEventHandler::OnTrackingLost)
            .build();
    return info;
}

// Hides the content without running the lost callbacks, since nothing has been lost yet.
void DefaultTrackableEventHandler::Start() {
    setContentEnabled(false);
}

void DefaultTrackableEventHandler::OnTrackingFound() {
    // The content is switched before the callbacks run, so they already meet the new state.
    setContentEnabled(true);
    ngui::EventDelegate::Execute(onTrackingFound);
}

void DefaultTrackableEventHandler::OnTrackingLost() {
    setContentEnabled(false);
    ngui::EventDelegate::Execute(onTrackingLost);
}

// Sets only the components' own enabled flags and leaves object activity alone. Passing true
// reaches inactive objects too, so they have the right state when activated later.
void DefaultTrackableEventHandler::setContentEnabled(bool on) {
    for (auto& r : gameObject()->GetComponentsInChildren<Renderer>(true))
        r->setEnabled(on);
    for (auto& c : gameObject()->GetComponentsInChildren<Collider>(true))
        c->setEnabled(on);
}

} // namespace engine::vuforia
