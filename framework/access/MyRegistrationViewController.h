#pragma once

#include "MyProgressOverlay.h"

#include "ui/TextFieldDelegate.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class Control;
class TapGestureRecognizer;
class TextField;
} // namespace ui

// The registration form, pushed by the login form. It registers the
// registration placeholder as user name and password (the five fields are
// not read) and hands them back through registrationSuccess.
class MyRegistrationViewController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    using RegistrationSuccess = std::function<void(const std::string& username, const std::string& password)>;

    MyRegistrationViewController();

    // The application setting "RegistrationPlaceholder" of the bundle's
    // Info.json, "qzvb" when it has none; it must keep within the login
    // form's 4 to 20 characters.
    static std::string registrationPlaceholder();

    void initStaticStrings();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewTapped();
    void alreadyHaveAccount(ui::Control* sender);
    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField&, ui::Range,
                                                                 const std::string&) override {
        return true;
    }
    // A registration the manager refuses shows its error and calls no success block.
    void registerButtonPressed(ui::Control* sender);
    void registrationSuccessWithEmailWithPassword(const std::string& username, const std::string& password);
    void showHUD();
    void showHUD(const std::string& text);
    void showHudNow();
    void hideHUD();
    void hideHUDWithDuration(float duration);
    bool textFieldShouldReturn(ui::TextField&) override { return false; }

    const RegistrationSuccess& registrationSuccess() const { return _registrationSuccess; }
    void setRegistrationSuccess(RegistrationSuccess block) { _registrationSuccess = std::move(block); }

    const ui::LayoutBindings* layoutBindings() const override;

    std::weak_ptr<ui::TextField> nameTextField;
    std::weak_ptr<ui::TextField> surnamelTextField;
    std::weak_ptr<ui::TextField> emailTextField;
    std::weak_ptr<ui::TextField> specialisationTextField;
    std::weak_ptr<ui::TextField> cityTextField;
    std::weak_ptr<ui::Button> registrationButton;
    std::weak_ptr<ui::Button> alreadyHaveAccountButton;

private:
    std::vector<std::shared_ptr<ui::TextField>> textFields() const;

    std::shared_ptr<ui::TapGestureRecognizer> _tapRecognizer;
    MyProgressOverlay _overlay;
    RegistrationSuccess _registrationSuccess;
};
