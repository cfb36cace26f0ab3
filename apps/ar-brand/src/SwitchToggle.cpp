/*
 * Keeps a switch's state and its tween in step. The state arrives from the parent's setter through
 * ApplySwitchState, or changes by a click, which is also reported to that setter.
 */
#include "SwitchToggle.h"

#include "SwitchStateSetter.h"

using namespace engine;

const ClassInfo& SwitchToggle::Class() {
    static const ClassInfo info = ClassBuilder<SwitchToggle>("SwitchToggle")
                                      .base<MonoBehaviour>()
                                      .field("SwitchOn", &SwitchToggle::SwitchOn)
                                      .field("SwitchTween", &SwitchToggle::SwitchTween)
                                      .method("ApplySwitchState", &SwitchToggle::ApplySwitchState)
                                      .method("OnSwitchClick", &SwitchToggle::OnSwitchClick)
                                      .build();
    return info;
}

void SwitchToggle::Start() {
    SwitchTween = GetComponent<ngui::UITweener>();
    // Puts the tween at its off end until a state is applied.
    SwitchTween->ResetToBeginning();
}

void SwitchToggle::ApplySwitchState(bool on) {
    SwitchOn = on;
    SwitchTween->Play(on);
}

void SwitchToggle::OnSwitchClick() {
    const bool old = SwitchOn;
    SwitchOn = !old;
    SwitchTween->Play(SwitchOn);
    // Keeps the parent's copy equal, since SwitchActivate reads the state from there and not from
    // this toggle.
    transform()->parent()->GetComponent<SwitchStateSetter>()->SwitchOn = SwitchOn;
}
