/*
 * Turns content objects on or off according to the current model's state. Nothing here runs each
 * frame: visibility changes only when HideAllContent or RefreshContent is called, and Instance
 * gives other code access to them once Awake has run.
 */
#include "TrackedContentSwitcher.h"

using namespace engine;

Ref<TrackedContentSwitcher> TrackedContentSwitcher::Instance;

const ClassInfo& TrackedContentSwitcher::Class() {
    static const ClassInfo info = ClassBuilder<TrackedContentSwitcher>("TrackedContentSwitcher")
                                      .base<MonoBehaviour>()
                                      .field("Items", &TrackedContentSwitcher::Items)
                                      .field("CurrentModel", &TrackedContentSwitcher::CurrentModel)
                                      .method("HideAllContent", &TrackedContentSwitcher::HideAllContent)
                                      .method("RefreshContent", &TrackedContentSwitcher::RefreshContent)
                                      .build();
    return info;
}

void TrackedContentSwitcher::Awake() {
    // If several of these wake, the last one is kept.
    Instance = Ref<TrackedContentSwitcher>(this);
}

void TrackedContentSwitcher::HideAllContent() {
    for (auto& item : Items)
        item.Content->SetActive(false);
}

void TrackedContentSwitcher::RefreshContent() {
    for (auto& item : Items) {
        // The target is compared first, so renderer and pose are consulted only for the current
        // model's items. Items of other models get false, which hides what an earlier model had
        // shown.
        const bool show = item.Target == CurrentModel && CurrentModel->ModelRenderer->enabled() &&
                          CurrentModel->IsAtPresentationPose();
        item.Content->SetActive(show);
    }
}
