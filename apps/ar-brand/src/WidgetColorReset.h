#pragma once

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"
#include "engine/ngui/UIWidget.h"

// Applies the shared tint colour to its widget at start and, if asked, every frame.
class WidgetColorReset : public engine::MonoBehaviour {
    ENGINE_CLASS(WidgetColorReset)

    bool ApplyEveryFrame = true;
    engine::Ref<engine::ngui::UIWidget> TintedWidget;
    // Shared by every instance and every scene; its alpha byte is not used.
    static engine::Color32 TintColor;

    void Start() override;
    void Update() override;

private:
    void applyTint();
};
