// The engine's own component classes, registered for scene loading.
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GUI.h"
#include "engine/GUIText.h"
#include "engine/GUITexture.h"
#include "engine/Light.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SphereCollider.h"
#include "engine/easytouch/EasyTouch.h"
#include "engine/ngui/TweenPosition.h"
#include "engine/ngui/UIButton.h"
#include "engine/ngui/UILabel.h"
#include "engine/ngui/UISlider.h"
#include "engine/pdfrenderer/PDFViewerUI.h"
#include "engine/vuforia/DefaultTrackableEventHandler.h"
#include "engine/vuforia/ImageTargetBehaviour.h"

#include "engine/Engine.h"

namespace engine {

// Each Class() call hands back a reference to that class's table, and the list keeps its address,
// so the tables must outlive this loop. Those built as function-local statics do. A new component
// class needs its own entry here, since registering a derived class does not add its base:
// UIWidget and UIProgressBar are listed beside UILabel and UISlider.
void registerEngineClasses() {
    for (const ClassInfo* c :
         {&Transform::Class(), &Camera::Class(), &Renderer::Class(), &SphereCollider::Class(),
          &BoxCollider::Class(), &ngui::TweenPosition::Class(), &ngui::UIWidget::Class(),
          &ngui::UILabel::Class(), &ngui::UIProgressBar::Class(), &ngui::UISlider::Class(),
          &ngui::UIButton::Class(), &vuforia::ImageTargetBehaviour::Class(),
          &vuforia::DefaultTrackableEventHandler::Class(), &pdfrenderer::PDFViewer::Class(),
          &pdfrenderer::PDFViewerUI::Class(), &ParticleSystem::Class(), &Light::Class(), &GUIText::Class(),
          &GUITexture::Class()})
        ClassRegistry::add(*c);
}

// The hook clears state held in statics, which would otherwise carry over. It captures nothing, so
// it keeps no reference to e.
void registerEngineResetHooks(Engine& e) {
    e.addResetHook([] {
        easytouch::EasyTouch::clearAll();
        ngui::UITweener::current = {};
        ngui::UIProgressBar::current = {};
        // This also drops clicks and typing still waiting for a pass, so simulate input after a
        // reset, not before it.
        GUI::reset();
    });
}

} // namespace engine
