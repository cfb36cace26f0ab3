#pragma once

#include "engine/MonoBehaviour.h"

namespace engine::vuforia {

// An image target of the recognition kit. Headless runs report it found or lost by name
// (SetTracked); its trackable event handlers hear of each change.
class ImageTargetBehaviour : public MonoBehaviour {
    ENGINE_CLASS(ImageTargetBehaviour)

    std::string TrackableName;

    bool isTracked() const { return tracked_; }
    void SetTracked(bool found);
    // The target of that trackable name in the current scene, or none.
    static Ref<ImageTargetBehaviour> Find(const std::string& trackableName);

private:
    bool tracked_ = false;
};

} // namespace engine::vuforia
