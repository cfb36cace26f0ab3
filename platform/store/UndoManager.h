#pragma once

namespace cd {

// The undo manager a context is given. The applications never undo, so it
// records nothing; it exists so that a context can be given one.
class UndoManager {
public:
    UndoManager() = default;
};

} // namespace cd
