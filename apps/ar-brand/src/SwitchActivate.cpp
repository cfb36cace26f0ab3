/*
 * Copies the parent's switch state to the active state of a target object whenever
 * ApplySwitchActivation is called.
 */
#include "SwitchActivate.h"

#include "SwitchStateSetter.h"

#include "engine/ngui/NGUITools.h"

using namespace engine;

const ClassInfo& SwitchActivate::Class() {
    static const ClassInfo info = ClassBuilder<SwitchActivate>("SwitchActivate")
                                      .base<MonoBehaviour>()
                                      .field("ActivationTarget", &SwitchActivate::ActivationTarget)
                                      .method("ApplySwitchActivation", &SwitchActivate::ApplySwitchActivation)
                                      .componentMenu("NGUI/Widget/Event/Switch Activate")
                                      .build();
    return info;
}

void SwitchActivate::ApplySwitchActivation() {
    // Without a target the parent is not looked up. With one, the parent must carry a
    // SwitchStateSetter, whose SwitchOn has to be up to date before this call.
    if (ActivationTarget)
        ngui::NGUITools::SetActive(ActivationTarget,
                                   transform()->parent()->GetComponent<SwitchStateSetter>()->SwitchOn);
}
