#pragma once

#include "engine/Component.h"

namespace engine {

// A component that can be enabled and disabled.
class Behaviour : public Component {
    ENGINE_CLASS(Behaviour)

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Enabled and on a game object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    virtual void enabledChanged() {}

private:
    friend class Engine;
    bool enabled_ = true;
};

} // namespace engine
