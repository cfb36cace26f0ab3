/*
 * Puts the component classes of the scene scripts into the engine's class registry and declares
 * limits for two numbers in the build data. The registry receives the description that a class's
 * static Class() returns, such as the one LightFader builds with its field list and required
 * Light. In the classes defined alongside, that description is a function-local static, built on
 * the first call and alive until the program ends, so a reference to it stays valid after
 * registration. A component is registered only if it is named in the list below; including its
 * header alone does nothing.
 */
#include "KestovaClasses.h"

#include "CameraFacingBillboard.h"
#include "CameraOrbit.h"
#include "ColorChannelSliders.h"
#include "ConstantRotator.h"
#include "DestroyWhenChildless.h"
#include "DocumentViewerController.h"
#include "EffectBrowserGuiText.h"
#include "EffectBrowserOffsets.h"
#include "EffectBrowserSimple.h"
#include "EffectBrowserTracked.h"
#include "EffectObjectPool.h"
#include "EmissionStopTimer.h"
#include "InspectorEditingLock.h"
#include "LightFader.h"
#include "MenuController.h"
#include "ModelGestureController.h"
#include "ParticleLifetimeWatcher.h"
#include "ParticleRestartOnEnable.h"
#include "PercentLabel.h"
#include "PlaceholderBehaviour.h"
#include "PlaceholderHookBehaviour.h"
#include "ProductButtonSet.h"
#include "ProgressPingPong.h"
#include "RandomDirectionMover.h"
#include "RandomHeadingMover.h"
#include "RandomStartRotation.h"
#include "ScreenTextureButton.h"
#include "ScreenTextureToggle.h"
#include "SteadySpin.h"
#include "SwitchActivate.h"
#include "SwitchStateSetter.h"
#include "SwitchToggle.h"
#include "TrackedContentSwitcher.h"
#include "ViewerBackButton.h"
#include "WidgetColorReset.h"

#include "engine/BuildData.h"

// Expected to run before a scene that uses these components is loaded, and before the two build
// numbers are needed. The work has two independent halves: first the classes, then the number
// ranges.
void registerKestovaClasses() {
    // The braced list holds plain pointers to ClassInfo, so classes of unrelated types can share
    // one loop. Taking the address works because Class() returns a reference to a lasting object
    // and not a temporary. A new component needs its own entry here. A further ProductButtonSet
    // number also needs an explicit instantiation in ProductButtonSet.cpp, because the template's
    // bodies are defined there and the entry would not link without it.
    for (const engine::ClassInfo* c : {&ModelPoseController::Class(),
                                       &ModelGestureController::Class(),
                                       &TrackedContentSwitcher::Class(),
                                       &CameraFacingBillboard::Class(),
                                       &DocumentViewerController::Class(),
                                       &ViewerBackButton::Class(),
                                       &MenuController::Class(),
                                       &ProductInfoPanel::Class(),
                                       &ProductDetailPanel::Class(),
                                       &ProductButtonSet0::Class(),
                                       &ProductButtonSet1::Class(),
                                       &ProductButtonSet2::Class(),
                                       &ProductButtonSet3::Class(),
                                       &ProductButtonSet4::Class(),
                                       &SwitchStateSetter::Class(),
                                       &SwitchToggle::Class(),
                                       &SwitchActivate::Class(),
                                       &ProgressPingPong::Class(),
                                       &PercentLabel::Class(),
                                       &WidgetColorReset::Class(),
                                       &ColorChannelSliders::Class(),
                                       &PlaceholderBehaviour::Class(),
                                       &PlaceholderHookBehaviour::Class(),
                                       &CameraOrbit::Class(),
                                       &ConstantRotator::Class(),
                                       &DestroyWhenChildless::Class(),
                                       &EffectBrowserGuiText::Class(),
                                       &EffectBrowserOffsets::Class(),
                                       &EffectBrowserSimple::Class(),
                                       &EffectBrowserTracked::Class(),
                                       &EffectObjectPool::Class(),
                                       &EmissionStopTimer::Class(),
                                       &LightFader::Class(),
                                       &LockedInspectorNote::Class(),
                                       &ParticleLifetimeWatcher::Class(),
                                       &ParticleRestartOnEnable::Class(),
                                       &RandomDirectionMover::Class(),
                                       &RandomHeadingMover::Class(),
                                       &RandomStartRotation::Class(),
                                       &ScreenTextureButton::Class(),
                                       &ScreenTextureToggle::Class(),
                                       &SteadySpin::Class()})
        engine::ClassRegistry::add(*c);
    // The connectivity check blocks the frame loop: a short time-out and a few redirects at most.
    engine::BuildData::declareNumber("ConnectivityTimeoutSeconds", 0.1, 30);
    // The limits are 0 and 20, so the lower one is zero, unlike the time-out's 0.1. The final true
    // is passed for this number only.
    engine::BuildData::declareNumber("ConnectivityMaxRedirects", 0, 20, true);
}
