#include "KestovaClasses.h"

#include "CameraFacingBillboard.h"
#include "ColorChannelSliders.h"
#include "DocumentViewerController.h"
#include "MenuController.h"
#include "ModelGestureController.h"
#include "PercentLabel.h"
#include "PlaceholderBehaviour.h"
#include "PlaceholderHookBehaviour.h"
#include "ProductButtonSet.h"
#include "ProgressPingPong.h"
#include "SwitchActivate.h"
#include "SwitchStateSetter.h"
#include "SwitchToggle.h"
#include "TrackedContentSwitcher.h"
#include "ViewerBackButton.h"
#include "WidgetColorReset.h"

#include "engine/BuildData.h"

void registerKestovaClasses() {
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
                                       &PlaceholderHookBehaviour::Class()})
        engine::ClassRegistry::add(*c);
    // The connectivity check blocks the frame loop: a short time-out and a few redirects at most.
    engine::BuildData::declareNumber("ConnectivityTimeoutSeconds", 0.1, 30);
    engine::BuildData::declareNumber("ConnectivityMaxRedirects", 0, 20, true);
}
