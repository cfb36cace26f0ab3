/*
 * Holds a lock flag that the scene data can set and a context menu entry clears.
 */
#include "InspectorEditingLock.h"

using namespace engine;

const ClassInfo& LockedInspectorNote::Class() {
    // The menu entry finds its method by name, so its second text must match the name registered
    // with method.
    static const ClassInfo info = ClassBuilder<LockedInspectorNote>("LockedInspectorNote")
                                      .base<MonoBehaviour>()
                                      .field("EditingLocked", &LockedInspectorNote::EditingLocked)
                                      .method("UnlockEditing", &LockedInspectorNote::UnlockEditing)
                                      .contextMenu("Unlock editing", "UnlockEditing")
                                      .build();
    return info;
}

void LockedInspectorNote::UnlockEditing() {
    EditingLocked = false;
}
