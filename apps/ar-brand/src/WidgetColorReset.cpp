/*
 * Looks up the widget in Start and paints it with the shared tint, then repaints it on each Update
 * while ApplyEveryFrame is set.
 */
#include "WidgetColorReset.h"

using namespace engine;

Color32 WidgetColorReset::TintColor{255, 255, 255, 255};

const ClassInfo& WidgetColorReset::Class() {
    static const ClassInfo info = ClassBuilder<WidgetColorReset>("WidgetColorReset")
                                      .base<MonoBehaviour>()
                                      .field("ApplyEveryFrame", &WidgetColorReset::ApplyEveryFrame)
                                      .field("TintedWidget", &WidgetColorReset::TintedWidget)
                                      .build();
    return info;
}

void WidgetColorReset::Start() {
    TintedWidget = GetComponent<ngui::UIWidget>();
    applyTint();
}

void WidgetColorReset::Update() {
    if (ApplyEveryFrame)
        applyTint();
}

void WidgetColorReset::applyTint() {
    // A missing widget is skipped. Alpha is forced to 255, so {10, 20, 30, 0} paints as opaque
    // (10, 20, 30).
    if (TintedWidget)
        TintedWidget->setColor(Color(Color32(TintColor.r, TintColor.g, TintColor.b, 255)));
}
