#pragma once

#include "engine/MonoBehaviour.h"

// The editing lock of an object's settings in the editor; "Unlock editing" in the
// component's context menu clears it. It does nothing while the program runs. The class
// keeps the name under which the scenes' build data places it.
class LockedInspectorNote : public engine::MonoBehaviour {
    ENGINE_CLASS(LockedInspectorNote)

    bool EditingLocked = false;

    void UnlockEditing();
};
