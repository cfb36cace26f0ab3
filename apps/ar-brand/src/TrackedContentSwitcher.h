#pragma once

#include "ContentItem.h"

#include <vector>

// Shows a model's extra content only while that model is the current one, visible and at its
// presentation pose; every other content object is hidden.
class TrackedContentSwitcher : public engine::MonoBehaviour {
    ENGINE_CLASS(TrackedContentSwitcher)

    std::vector<ContentItem> Items;
    engine::Ref<ModelPoseController> CurrentModel;
    static engine::Ref<TrackedContentSwitcher> Instance;

    void Awake() override;
    void HideAllContent();
    void RefreshContent();
};
