#pragma once

#include "MyProgressOverlay.h"

#include "ui/AlertViewDelegate.h"
#include "ui/TextFieldDelegate.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace ns {
struct Notification;
}
namespace ui {
class Button;
class Control;
class ImageView;
class TapGestureRecognizer;
class TextField;
} // namespace ui

// The login form, the root of a navigation controller presented over the
// application: remembered credentials pre-filled, 4 to 20 characters each,
// a forgot-password dialogue and the way to the registration form. Its
// container (the image's superview) moves with the keyboard. No screen of
// the applications creates it.
class MyLoginViewController : public ui::ViewController,
                              public ui::TextFieldDelegate,
                              public ui::AlertViewDelegate {
public:
    static constexpr long minimumLength = 4;
    static constexpr long maximumLength = 20;

    // Observes the keyboard (until the screen is gone).
    explicit MyLoginViewController(std::string nibName = "");
    ~MyLoginViewController() override;

    void initStaticStrings();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewTapped();
    void keyboardWillShow(const ns::Notification& notification);
    void keyboardWillHide(const ns::Notification& notification);
    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& textField, ui::Range range,
                                                                 const std::string& string) override;
    // Pushes the registration form, which logs in with what it registered.
    void notHaveAccount(ui::Control* sender);
    void loginButtonPressed(ui::Control* sender);
    void forgotPasswordButtonPressed(ui::Control* sender);
    void showHUD();
    void showHUD(const std::string& text);
    void showHudNow();
    void hideHUD();
    void hideHUDWithDuration(float duration);
    bool textFieldShouldReturn(ui::TextField& textField) override;
    void createForgotPasswordAlert();
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex) override;
    void recoverPasswordButtonPressed(const std::optional<std::string>& email);

    // The length rule of both fields (lengths in UTF-16 code units).
    static bool allowsChange(size_t length, ui::Range range, size_t replacementLength);

    const ui::LayoutBindings* layoutBindings() const override;
    const MyProgressOverlay& overlay() const { return _overlay; }

    std::weak_ptr<ui::TextField> usernameField;
    std::weak_ptr<ui::TextField> passwordField;
    std::weak_ptr<ui::ImageView> chatImageView;
    std::weak_ptr<ui::Button> loginButton;
    std::weak_ptr<ui::Button> forgotPasswordButton;
    std::weak_ptr<ui::Button> notHaveAccountButton;

private:
    void moveWithKeyboard();

    std::shared_ptr<ui::TapGestureRecognizer> _tapRecognizer;
    MyProgressOverlay _overlay;
};
