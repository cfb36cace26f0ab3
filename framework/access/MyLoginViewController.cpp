/*
 * Runs the login form: it fills the fields from MyLoginManager, checks their lengths, logs in and
 * dismisses itself on success. The login button, the return key in the password field and a
 * finished registration all end in loginButtonPressed, so the checks and the error alerts live
 * there alone. Password recovery runs beside it, from an alert whose answer comes back through the
 * delegate method. Controls are held weakly and locked at each use, so a missing one is skipped.
 * Completions may come at once or later, so those that touch the screen hold it weakly.
 */
#include "MyLoginViewController.h"

#include "MyLocalizedText.h"
#include "MyLoginManager.h"
#include "MyRegistrationViewController.h"
#include "UIView+Additions.h"

#include "foundation/NotificationCenter.h"
#include "ui/AlertView.h"
#include "ui/AnimatedLayout.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Keyboard.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/TextField.h"
#include "ui/Utf16.h"

using MyLocalizedText::localized;

namespace {
// Marks the recovery alert, so that alertViewClickedButtonAtIndex acts on no other alert this
// screen may be the delegate of.
constexpr long forgotPasswordAlertTag = 1;
}

MyLoginViewController::MyLoginViewController(std::string nibName) : ui::ViewController(std::move(nibName)) {
    // Removed in the destructor, so no keyboard event reaches a screen that is gone.
    auto& center = ns::NotificationCenter::defaultCenter();
    center.addObserverSelectorNameObject(
        this, [this](const ns::Notification& n) { keyboardWillShow(n); }, ui::KeyboardWillShowNotification,
        nullptr);
    center.addObserverSelectorNameObject(
        this, [this](const ns::Notification& n) { keyboardWillHide(n); }, ui::KeyboardWillHideNotification,
        nullptr);
}

MyLoginViewController::~MyLoginViewController() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

const ui::LayoutBindings* MyLoginViewController::layoutBindings() const {
    // The table holds member pointers rather than objects, so one static copy serves every
    // instance.
    static const ui::LayoutBindings table{
        ui::outlet("usernameField", &MyLoginViewController::usernameField),
        ui::outlet("passwordField", &MyLoginViewController::passwordField),
        ui::outlet("chatImageView", &MyLoginViewController::chatImageView),
        ui::outlet("loginButton", &MyLoginViewController::loginButton),
        ui::outlet("forgotPasswordButton", &MyLoginViewController::forgotPasswordButton),
        ui::outlet("notHaveAccountButton", &MyLoginViewController::notHaveAccountButton),
        ui::action("notHaveAccount:", &MyLoginViewController::notHaveAccount),
        ui::action("loginButtonPressed:", &MyLoginViewController::loginButtonPressed),
        ui::action("forgotPasswordButtonPressed:", &MyLoginViewController::forgotPasswordButtonPressed),
    };
    return &table;
}

void MyLoginViewController::initStaticStrings() {
    if (auto button = forgotPasswordButton.lock())
        button->setTitleForState(localized("strlocLoginForgotPassword"), ui::ControlState::Normal);
    if (auto button = notHaveAccountButton.lock()) {
        button->setTitleForState(localized("strlocLoginToRegistrationLabel"), ui::ControlState::Normal);
        button->titleLabel()->setNumberOfLines(0);
        button->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    }
}

void MyLoginViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    initStaticStrings();
    auto self = sharedAs<MyLoginViewController>();
    _tapRecognizer = std::make_shared<ui::TapGestureRecognizer>(self, &MyLoginViewController::viewTapped);
    // Lets a tap that closes the keyboard still reach the button or field under it.
    _tapRecognizer->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(_tapRecognizer);
    if (auto button = loginButton.lock())
        button->layer()->setCornerRadius(5);
}

// Runs at each appearance, not just the first, so text typed but never stored is replaced by the
// remembered values when the user comes back to the form.
void MyLoginViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHiddenAnimated(true, animated);
    auto manager = MyLoginManager::instance();
    if (auto field = usernameField.lock())
        field->setText(manager->getUsername());
    if (auto field = passwordField.lock())
        field->setText(manager->getPassword());
}

void MyLoginViewController::viewDidDisappear(bool animated) {
    ui::ViewController::viewDidDisappear(animated);
    // Takes the overlay away without a fade, as the screen is already gone. After a successful
    // login this is what removes it, since the login completion hides it only on an error.
    hideHUDWithDuration(0);
}

// Undoes the hiding done in viewWillAppear, so the screen that follows, such as the registration
// form, has its navigation bar.
void MyLoginViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHiddenAnimated(false, animated);
}

// Both fields are asked to give up the focus, which saves finding out which of them has it.
void MyLoginViewController::viewTapped() {
    for (auto& field : {usernameField.lock(), passwordField.lock()})
        if (field)
            field->resignFirstResponder();
}

// Only lays out the image's container again, inside an animation; the notification's contents are
// not read. Without the image or its superview nothing moves.
void MyLoginViewController::moveWithKeyboard() {
    auto image = chatImageView.lock();
    auto container = image ? image->superview() : nullptr;
    if (container)
        ui::AnimatedLayout::animateLayoutOfViewWithDurationLayout(*container, 0.3, nullptr);
}

void MyLoginViewController::keyboardWillShow(const ns::Notification&) {
    moveWithKeyboard();
}

void MyLoginViewController::keyboardWillHide(const ns::Notification&) {
    moveWithKeyboard();
}

// Lengths are in UTF-16 units. The range check must come first, because it keeps the unsigned
// subtraction below from wrapping: with 10 units, a range at 8 of length 5 ends at 13 and is
// refused. Replacing 3 of 10 units with 5 gives 12, which is then held against maximumLength. The
// minimum is left to loginButtonPressed, since a text being typed has to pass through shorter
// lengths.
bool MyLoginViewController::allowsChange(size_t length, ui::Range range, size_t replacementLength) {
    if (range.location + range.length > length)
        return false;
    return length - range.length + replacementLength <= static_cast<size_t>(maximumLength);
}

bool MyLoginViewController::textFieldShouldChangeCharactersInRangeReplacementString(
    ui::TextField& textField, ui::Range range, const std::string& string) {
    // Counts in the same units as the check in loginButtonPressed, so a text accepted while typing
    // is not found too long at login. An emoji outside the basic plane counts as two.
    return allowsChange(ui::utf16Length(textField.text()), range, ui::utf16Length(string));
}

void MyLoginViewController::notHaveAccount(ui::Control*) {
    auto registration = std::make_shared<MyRegistrationViewController>();
    // The form may outlive this screen on its stack: it holds the screen weakly.
    std::weak_ptr<MyLoginViewController> weakSelf = sharedAs<MyLoginViewController>();
    registration->setRegistrationSuccess(
        [weakSelf](const std::string& username, const std::string& password) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (auto field = self->usernameField.lock())
                field->setText(username);
            if (auto field = self->passwordField.lock())
                field->setText(password);
            // Logs in with what the fields now hold, so they must be filled first; the same length
            // checks apply to the registered values. The sender is not used, hence null.
            self->loginButtonPressed(nullptr);
        });
    if (auto navigation = navigationController())
        navigation->pushViewControllerAnimated(registration, true);
}

void MyLoginViewController::loginButtonPressed(ui::Control*) {
    auto userField = usernameField.lock();
    auto passField = passwordField.lock();
    std::string username = userField ? userField->text() : "";
    std::string password = passField ? passField->text() : "";
    // Both limits are inclusive: a text of exactly minimumLength or maximumLength units is valid.
    auto invalid = [](const std::string& text) {
        size_t length = ui::utf16Length(text);
        return length < static_cast<size_t>(minimumLength) || length > static_cast<size_t>(maximumLength);
    };
    // The user name is checked before the password and the first failure returns, so at most one
    // alert appears and no login starts.
    for (auto [text, key] : {std::pair{&username, "strlocLoginUsernameInvalid"},
                             std::pair{&password, "strlocLoginPasswordInvalid"}}) {
        if (invalid(*text)) {
            UIViewAdditions::alertWithTitleWithMessage(
                localized("strlocAlertErrorTitle"),
                MyLocalizedText::withIntegers(localized(key), {minimumLength, maximumLength}));
            return;
        }
    }
    // Must come before the login call: the local manager runs the completion before returning, so
    // an overlay shown afterwards would cover the form again after an error had hidden it.
    showHUD();
    std::weak_ptr<MyLoginViewController> weakSelf = sharedAs<MyLoginViewController>();
    // The password is captured by value because the completion may run after this method has
    // returned, and it is needed there to compare with what was kept.
    MyLoginManager::instance()->loginWithUsernameWithPasswordWithCompletion(
        username, password, [weakSelf, password](const std::shared_ptr<ns::Error>& error) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (error) {
                // A failed login keeps the form, without the overlay, and says why.
                self->hideHUD();
                UIViewAdditions::alertWithTitleWithError(localized("strlocAlertErrorTitle"), error);
                return;
            }
            // Logged in, but a keychain that cannot take the password (its reason is in the
            // log) means it must be typed again next time: the user is told so.
            if (MyLoginManager::instance()->getPassword() != password)
                UIViewAdditions::alertWithTitleWithMessage(localized("strlocAlertErrorTitle"),
                                                           localized("strlocLoginPasswordNotKept"));
            self->dismissViewControllerAnimatedCompletion(true, nullptr);
        });
    // The completion may already have begun dismissing the screen; the shared pointers locked at
    // the top keep both fields alive up to here.
    if (userField)
        userField->resignFirstResponder();
    if (passField)
        passField->resignFirstResponder();
}

void MyLoginViewController::forgotPasswordButtonPressed(ui::Control*) {
    createForgotPasswordAlert();
}

void MyLoginViewController::showHUD() {
    showHUD(localized("strlocLoggingIn"));
}

// The text goes over the whole of view(), so the view must be loaded. The overload without a text
// passes the logging-in message.
void MyLoginViewController::showHUD(const std::string& text) {
    _overlay.show(*view(), text);
}

void MyLoginViewController::showHudNow() {
    _overlay.showNow();
}

void MyLoginViewController::hideHUD() {
    hideHUDWithDuration(0.3f);
}

// The one way to hide the overlay: hideHUD passes 0.3 for a short fade, viewDidDisappear passes 0.
void MyLoginViewController::hideHUDWithDuration(float duration) {
    _overlay.hideWithDuration(duration);
}

// Return moves from the user name to the password, and from there starts the login. Fields are
// told apart by address; one that is gone locks to null and so matches nothing.
bool MyLoginViewController::textFieldShouldReturn(ui::TextField& textField) {
    auto userField = usernameField.lock();
    auto passField = passwordField.lock();
    if (userField.get() == &textField) {
        if (passField)
            passField->becomeFirstResponder();
    } else if (passField.get() == &textField) {
        passField->resignFirstResponder();
        loginButtonPressed(loginButton.lock().get());
    }
    return false;
}

void MyLoginViewController::createForgotPasswordAlert() {
    auto alert = ui::AlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        localized("strlocLoginForgotPasswordAlertTitle"), localized("strlocLoginForgotPasswordAlertMessage"),
        std::static_pointer_cast<ui::AlertViewDelegate>(sharedAs<MyLoginViewController>()),
        localized("strlocAlertButtonCancel"), {localized("strlocLoginForgotPasswordAlertButtonRecover")});
    alert->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
    // Set before show(), so the alert carries its tag by the time a button can be pressed.
    alert->setTag(forgotPasswordAlertTag);
    alert->show();
    if (auto field = alert->textFieldAtIndex(0)) {
        field->resignFirstResponder();
        field->setTextAlignment(ui::TextAlignment::Center);
        field->setKeyboardType(ui::KeyboardType::EmailAddress);
    }
}

// Index 0 is the cancel button, which ends here without a message; the recover button goes on to
// the check of the address.
void MyLoginViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex) {
    if (alertView.tag() != forgotPasswordAlertTag || buttonIndex == 0)
        return;
    auto field = alertView.textFieldAtIndex(0);
    // A missing field becomes nullopt, which recoverPasswordButtonPressed reports just like an
    // invalid address.
    recoverPasswordButtonPressed(field ? std::optional<std::string>(field->text()) : std::nullopt);
}

void MyLoginViewController::recoverPasswordButtonPressed(const std::optional<std::string>& email) {
    // A rough check only: at least three UTF-16 units and an @ anywhere. "a@b" passes, while "a@"
    // is too short and "abc" has no @.
    if (!email || ui::utf16Length(*email) < 3 || email->find('@') == std::string::npos) {
        UIViewAdditions::alertWithTitleWithMessage(localized("strlocAlertErrorTitle"),
                                                   localized("strlocLoginEmailInvalid"));
        return;
    }
    // The completion captures nothing of this screen, so its alert appears even if the screen has
    // gone by then. The local manager always answers with an error; the success message is reached
    // only with a manager put in its place.
    MyLoginManager::instance()->recoverPasswordWithEmailWithCompletion(
        *email, [](const std::shared_ptr<ns::Error>& error) {
            if (error)
                UIViewAdditions::alertWithTitleWithError(localized("strlocAlertErrorTitle"), error);
            else
                UIViewAdditions::alertWithTitleWithMessage(
                    localized("strlocAlertSuccessTitle"),
                    localized("strlocLoginForgotPasswordAlertSuccessMessage"));
        });
}
