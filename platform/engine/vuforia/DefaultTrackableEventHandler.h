#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/ngui/EventDelegate.h"

namespace engine::vuforia {

// Shows a tracked target's content while the target is found: on found it enables every
// renderer and collider below the target (inactive objects included), on lost it disables
// them; then it calls the scene's callbacks for the change. At start the target counts as lost.
class DefaultTrackableEventHandler : public MonoBehaviour {
    ENGINE_CLASS(DefaultTrackableEventHandler)

    std::vector<ngui::EventDelegate> onTrackingFound;
    std::vector<ngui::EventDelegate> onTrackingLost;

    void Start() override;
    void OnTrackingFound();
    void OnTrackingLost();

private:
    void setContentEnabled(bool on);
};

} // namespace engine::vuforia
