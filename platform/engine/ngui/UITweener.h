#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/ngui/EventDelegate.h"

namespace engine::ngui {

// A tween between a start (factor 0) and an end (factor 1) over `duration` seconds, played
// once forward or in reverse. It enables itself when played and disables itself when it
// reaches the end it plays towards, then calls its on-finished callbacks (with `current` set).
class UITweener : public MonoBehaviour {
    ENGINE_CLASS(UITweener)

    float duration = 1.0f;
    bool ignoreTimeScale = true;
    std::vector<EventDelegate> onFinished;

    static Ref<UITweener> current;

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void ResetToBeginning();
    float tweenFactor() const { return factor_; }
    void setTweenFactor(float f);
    bool playsForward() const { return forward_; }
    void Sample(float factor, bool isFinished) { OnUpdate(factor, isFinished); }

    void Update() override;

protected:
    virtual void OnUpdate(float factor, bool isFinished) = 0;

private:
    void advance(float delta);
    float factor_ = 0;
    bool forward_ = true;
};

} // namespace engine::ngui
