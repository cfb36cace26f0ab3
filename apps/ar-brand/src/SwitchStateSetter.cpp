/*
 * Pushes the stored state down to the switch at start; later clicks come back the other way, when
 * SwitchToggle writes SwitchOn here.
 */
#include "SwitchStateSetter.h"

#include "SwitchToggle.h"

using namespace engine;

const ClassInfo& SwitchStateSetter::Class() {
    static const ClassInfo info = ClassBuilder<SwitchStateSetter>("SwitchStateSetter")
                                      .base<MonoBehaviour>()
                                      .field("SwitchOn", &SwitchStateSetter::SwitchOn)
                                      .executionOrder(100)
                                      .executeInEditMode()
                                      .build();
    return info;
}

void SwitchStateSetter::Start() {
    switchElement_ = GetComponentInChildren<ngui::UIButton>();
    // The toggle must sit on the same object as the button found above.
    switchElement_->gameObject()->GetComponent<SwitchToggle>()->ApplySwitchState(SwitchOn);
}
