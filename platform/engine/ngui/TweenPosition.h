#pragma once

#include "engine/ngui/UITweener.h"

namespace engine::ngui {

// Tweens the local position from `from` to `to`.
class TweenPosition : public UITweener {
    ENGINE_CLASS(TweenPosition)

    Vector3 from;
    Vector3 to;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

} // namespace engine::ngui
