#pragma once

#include "ProductDetailPanel.h"
#include "ProductInfoPanel.h"

#include "engine/ngui/UITweener.h"

#include <array>

// The five-section menu: slides in and out, opens and closes sections behind a Busy gate that
// the shared tween's end clears.
class MenuController : public engine::MonoBehaviour {
    ENGINE_CLASS(MenuController)

    bool MenuShown = false;
    bool Busy = false;
    engine::Ref<engine::ngui::UITweener> MainTween;
    engine::Ref<engine::ngui::UITweener> SharedTween;
    std::array<engine::Ref<engine::ngui::UITweener>, 5> SectionTweens;
    engine::Ref<ProductDetailPanel> DetailPanel;
    engine::Ref<ProductInfoPanel> InfoPanel;

    static engine::Ref<MenuController> Instance;

    void Awake() override;
    void ToggleMenu();
    // Section k = 1 to 5; each is also a parameterless handler (OpenSection1 ... ShowSection5).
    void OpenSection(int k);
    void CloseSection(int k);
    void ShowSection(int k);
    void ClearBusy();
    void OpenOnlineDocument();

private:
    void playSection(int k, bool forward);
};
