#pragma once

#include "ui/ViewController.h"

#include <memory>

namespace ui {
class Button;
class Control;
class Label;
class TapGestureRecognizer;
class TextField;
} // namespace ui

// A full-screen gate with no way out: it closes, for good, once the user
// types one of the passwords the server lists ("PASSWORD_NEEDED_STRING",
// separated by ";"); a wrong one shows an error alert. Neither the typed
// text nor the list is ever logged.
class MyPasswordLockViewController : public ui::ViewController {
public:
    MyPasswordLockViewController();

    void viewDidLoad() override;
    void buttonClicked(ui::Control* sender);
    void viewDidDisappear(bool animated) override;
    void viewTapped();

    const ui::LayoutBindings* layoutBindings() const override;

    // The home screens' check after a sync: the constant "PASSWORD_NEEDED" is
    // there and YES, and no password has been accepted yet.
    static bool isPasswordLockNeeded();
    // Presents a new lock, at the root of a new navigation controller, over
    // the screen's navigation controller (else the screen), animated.
    static void presentOver(ui::ViewController& screen);

    std::weak_ptr<ui::Label> decription;
    std::weak_ptr<ui::TextField> password;
    std::weak_ptr<ui::Button> actionButton;

private:
    std::shared_ptr<ui::TapGestureRecognizer> _tapRecognizer;
};
