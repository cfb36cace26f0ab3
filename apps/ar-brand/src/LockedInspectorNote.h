#pragma once

#include "engine/MonoBehaviour.h"

// A note for the editor that its object's settings are locked; "Unlock editing" in the
// component's context menu clears the lock. It does nothing while the program runs.
class LockedInspectorNote : public engine::MonoBehaviour {
    ENGINE_CLASS(LockedInspectorNote)

    bool EditingLocked = false;

    void UnlockEditing();
};
