#pragma once

#include "MyProgressOverlay.h"

#include "ui/ViewController.h"

#include <memory>
#include <string>

// Solvenna's start screen for the side menu's home entry: the title, one
// sync with the progress overlay on every load, the password lock when the
// server asks for it, then the product search pushed on top (beneath a lock).
class MyHome2ViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void openSearch();
    void addObservers();
    void removeObservers();
    void openMenu();

    void showHUD();
    void showHUD(const std::string& text);
    void showHudNow();
    void hideHUD();
    void hideHUDWithDuration(float duration);

    const MyProgressOverlay& overlay() const { return _overlay; }

private:
    void synchCompleted();

    MyProgressOverlay _overlay; // _hud and _timer
};
