/*
 * Runs the menu's slide and its five sections by playing tweens forwards or backwards. Opening and
 * closing a section share one path, which takes the Busy gate, plays the shared tween together
 * with the section's own, and relies on the shared tween's finish event to call ClearBusy. The
 * main slide has its own flag, MenuShown, and does not look at Busy. Other scripts reach the menu
 * and its two panels through Instance, which is set in Awake.
 */
#include "MenuController.h"

#include "DocumentViewerController.h"

using namespace engine;
using ngui::EventDelegate;

Ref<MenuController> MenuController::Instance;

const ClassInfo& MenuController::Class() {
    static const ClassInfo info = [] {
        ClassBuilder<MenuController> b("MenuController");
        b.base<MonoBehaviour>()
            .field("MenuShown", &MenuController::MenuShown)
            .field("Busy", &MenuController::Busy)
            .field("MainTween", &MenuController::MainTween)
            .field("SharedTween", &MenuController::SharedTween)
            .field("SectionTweens", &MenuController::SectionTweens)
            .field("DetailPanel", &MenuController::DetailPanel)
            .field("InfoPanel", &MenuController::InfoPanel)
            .method("ToggleMenu", &MenuController::ToggleMenu)
            .method("ClearBusy", &MenuController::ClearBusy)
            .method("OpenOnlineDocument", &MenuController::OpenOnlineDocument);
        // Tween events and buttons call handlers by name without arguments, so each section number
        // gets its own three names. The lambdas capture k by value because the loop variable is
        // gone by the time they run.
        for (int k = 1; k <= 5; ++k) {
            const std::string n = std::to_string(k);
            b.method("OpenSection" + n,
                     std::function<void(MenuController&)>([k](MenuController& m) { m.OpenSection(k); }));
            b.method("CloseSection" + n,
                     std::function<void(MenuController&)>([k](MenuController& m) { m.CloseSection(k); }));
            b.method("ShowSection" + n,
                     std::function<void(MenuController&)>([k](MenuController& m) { m.ShowSection(k); }));
        }
        return b.build();
    }();
    return info;
}

void MenuController::Awake() {
    Instance = Ref<MenuController>(this);
}

// MenuShown changes as the slide starts, not when it ends, so a second call during the slide
// reverses it.
void MenuController::ToggleMenu() {
    if (MenuShown) {
        MenuShown = false;
        MainTween->PlayReverse();
    } else {
        MainTween->PlayForward();
        MenuShown = true;
    }
}

// A request made while Busy is set is dropped, not queued.
void MenuController::playSection(int k, bool forward) {
    if (Busy)
        return;
    Busy = true;
    // Hooked up before Play so that the end of this run finds the handler. The name must match the
    // "ClearBusy" registered in Class(), or the gate would stay shut.
    EventDelegate::Add(SharedTween->onFinished, EventDelegate(Ref<MonoBehaviour>(this), "ClearBusy"));
    SharedTween->Play(forward);
    // Sections count from 1 and the array from 0: section 5 uses element 4.
    element(SectionTweens, k - 1)->Play(forward);
}

void MenuController::OpenSection(int k) {
    playSection(k, true);
}
void MenuController::CloseSection(int k) {
    playSection(k, false);
}

// The section request can be dropped by the Busy gate, but a hidden menu still slides in.
void MenuController::ShowSection(int k) {
    OpenSection(k);
    if (!MenuShown)
        ToggleMenu();
}

void MenuController::ClearBusy() {
    Busy = false;
}
void MenuController::OpenOnlineDocument() {
    DocumentViewerController::OpenDocument(8);
}
