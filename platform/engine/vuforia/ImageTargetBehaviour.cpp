/*
 * Turns found and lost reports into calls to the handlers on the same object, and looks targets up
 * by name.
 */
#include "engine/vuforia/ImageTargetBehaviour.h"

#include "engine/Engine.h"
#include "engine/vuforia/DefaultTrackableEventHandler.h"

namespace engine::vuforia {

const ClassInfo& ImageTargetBehaviour::Class() {
    static const ClassInfo info = ClassBuilder<ImageTargetBehaviour>("ImageTargetBehaviour")
                                      .base<MonoBehaviour>()
                                      .field("TrackableName", &ImageTargetBehaviour::TrackableName)
                                      .build();
    return info;
}

void ImageTargetBehaviour::SetTracked(bool found) {
    // A repeated report is dropped. As the flag starts false, a first "lost" report does nothing
    // either.
    if (tracked_ == found)
        return;
    // Stored before the handlers run, so they see the new state through isTracked().
    tracked_ = found;
    for (auto& h : gameObject()->GetComponents<DefaultTrackableEventHandler>())
        Engine::get().invoke(h.get(), [&] { found ? h->OnTrackingFound() : h->OnTrackingLost(); });
}

// The match is exact; of several targets with one name, the first one met is returned.
Ref<ImageTargetBehaviour> ImageTargetBehaviour::Find(const std::string& trackableName) {
    for (auto& go : Engine::get().allObjects())
        for (auto& t : go->GetComponents<ImageTargetBehaviour>())
            if (t->TrackableName == trackableName)
                return t;
    return {};
}

} // namespace engine::vuforia
