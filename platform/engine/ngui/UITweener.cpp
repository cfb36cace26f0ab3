/*
 * Moves a factor between 0 and 1 with time and hands it to the derived class through Sample. Play
 * and Update both go through advance, which also detects the end, disables the component and runs
 * the callbacks. ResetToBeginning and setTweenFactor only place the factor and neither start nor
 * finish the tween.
 */
#include "engine/ngui/UITweener.h"

#include "engine/Mathf.h"
#include "engine/Time.h"

namespace engine::ngui {

Ref<UITweener> UITweener::current;

const ClassInfo& UITweener::Class() {
    static const ClassInfo info = ClassBuilder<UITweener>("UITweener")
                                      .base<MonoBehaviour>()
                                      .field("duration", &UITweener::duration)
                                      .field("ignoreTimeScale", &UITweener::ignoreTimeScale)
                                      .field("onFinished", &UITweener::onFinished)
                                      .field("tweenFactor", &UITweener::factor_)
                                      .method("PlayForward", &UITweener::PlayForward)
                                      .method("PlayReverse", &UITweener::PlayReverse)
                                      .method("ResetToBeginning", &UITweener::ResetToBeginning)
                                      .build();
    return info;
}

void UITweener::Play(bool forward) {
    forward_ = forward;
    setEnabled(true);
    // A zero step shows the current factor at once; with a duration of 0 or less it finishes the
    // tween within this call.
    advance(0.0f);
}

void UITweener::ResetToBeginning() {
    // The beginning depends on the direction: it is factor 1 when playing in reverse.
    factor_ = forward_ ? 0.0f : 1.0f;
    Sample(factor_, false);
}

void UITweener::setTweenFactor(float f) {
    factor_ = Mathf::Clamp01(f);
    Sample(factor_, false);
}

void UITweener::Update() {
    advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void UITweener::advance(float delta) {
    const float dir = forward_ ? 1.0f : -1.0f;
    factor_ += duration > 0 ? dir * delta / duration : dir;
    // Sitting exactly on an end counts only if time has passed, so the zero step of Play does not
    // finish a tween replayed from factor 1.
    const bool finished = duration <= 0 ||
                          (forward_ ? factor_ >= 1.0f && delta > 0 : factor_ <= 0.0f && delta > 0) ||
                          factor_ > 1.0f || factor_ < 0.0f;
    factor_ = Mathf::Clamp01(factor_);
    if (!finished) {
        Sample(factor_, false);
        return;
    }
    Sample(factor_, true);
    // Disabled before the callbacks run, so one that plays the tween again leaves it enabled.
    setEnabled(false);
    const Ref<UITweener> previous = current;
    current = Ref<UITweener>(this);
    EventDelegate::Execute(onFinished);
    current = previous;
}

} // namespace engine::ngui
