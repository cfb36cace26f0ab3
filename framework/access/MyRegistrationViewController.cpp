#include "MyRegistrationViewController.h"

#include "MyLocalizedText.h"
#include "MyLoginManager.h"
#include "UIView+Additions.h"

#include "foundation/Bundle.h"
#include "ui/Button.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/TextField.h"

using MyLocalizedText::localized;

// The form's five fields (a field no longer there is null).
std::vector<std::shared_ptr<ui::TextField>> MyRegistrationViewController::textFields() const {
    return {nameTextField.lock(), surnamelTextField.lock(), emailTextField.lock(),
            specialisationTextField.lock(), cityTextField.lock()};
}

MyRegistrationViewController::MyRegistrationViewController() {
    setTitle(localized("strlocRegistrationRegisterTitle"));
}

std::string MyRegistrationViewController::registrationPlaceholder() {
    const ns::Value& setting = ns::Bundle::mainBundle().objectForInfoDictionaryKey("RegistrationPlaceholder");
    return setting.isString() && !setting.asString().empty() ? setting.asString() : "qzvb";
}

const ui::LayoutBindings* MyRegistrationViewController::layoutBindings() const {
    static const ui::LayoutBindings table{
        ui::outlet("nameTextField", &MyRegistrationViewController::nameTextField),
        ui::outlet("surnamelTextField", &MyRegistrationViewController::surnamelTextField),
        ui::outlet("emailTextField", &MyRegistrationViewController::emailTextField),
        ui::outlet("specialisationTextField", &MyRegistrationViewController::specialisationTextField),
        ui::outlet("cityTextField", &MyRegistrationViewController::cityTextField),
        ui::outlet("registrationButton", &MyRegistrationViewController::registrationButton),
        ui::outlet("alreadyHaveAccountButton", &MyRegistrationViewController::alreadyHaveAccountButton),
        ui::action("registerButtonPressed:", &MyRegistrationViewController::registerButtonPressed),
        ui::action("alreadyHaveAccount:", &MyRegistrationViewController::alreadyHaveAccount),
    };
    return &table;
}

void MyRegistrationViewController::initStaticStrings() {
    if (auto button = registrationButton.lock())
        button->setTitleForState(localized("strlocLoginRegister"), ui::ControlState::Normal);
    if (auto button = alreadyHaveAccountButton.lock())
        button->setTitleForState(localized("strlocRegistrationMoveToLoginLabel"), ui::ControlState::Normal);
    setTitle(localized("strlocRegistrationRegisterTitle"));
}

void MyRegistrationViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    initStaticStrings();
    auto self = sharedAs<MyRegistrationViewController>();
    _tapRecognizer =
        std::make_shared<ui::TapGestureRecognizer>(self, &MyRegistrationViewController::viewTapped);
    _tapRecognizer->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(_tapRecognizer);
    if (auto button = registrationButton.lock())
        button->layer()->setCornerRadius(5);
}

void MyRegistrationViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    for (auto& field : textFields())
        if (field)
            field->setText("");
}

void MyRegistrationViewController::viewDidDisappear(bool animated) {
    ui::ViewController::viewDidDisappear(animated);
    hideHUDWithDuration(0);
}

void MyRegistrationViewController::viewTapped() {
    for (auto& field : textFields())
        if (field)
            field->resignFirstResponder();
}

void MyRegistrationViewController::alreadyHaveAccount(ui::Control*) {
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void MyRegistrationViewController::registerButtonPressed(ui::Control*) {
    std::string placeholder = registrationPlaceholder();
    std::weak_ptr<MyRegistrationViewController> weakSelf = sharedAs<MyRegistrationViewController>();
    MyLoginManager::instance()->registertWithUsernameWithPasswordWithExtraDataWithCompletion(
        placeholder, placeholder, ns::Value(),
        [weakSelf, placeholder](const std::shared_ptr<ns::Error>& error) {
            if (error) {
                UIViewAdditions::alertWithTitleWithError(localized("strlocAlertErrorTitle"), error);
                return;
            }
            if (auto self = weakSelf.lock())
                self->registrationSuccessWithEmailWithPassword(placeholder, placeholder);
        });
}

void MyRegistrationViewController::registrationSuccessWithEmailWithPassword(const std::string& username,
                                                                            const std::string& password) {
    if (_registrationSuccess)
        _registrationSuccess(username, password);
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void MyRegistrationViewController::showHUD() {
    showHUD(localized("strlocLoggingIn"));
}

void MyRegistrationViewController::showHUD(const std::string& text) {
    _overlay.show(*view(), text);
}

void MyRegistrationViewController::showHudNow() {
    _overlay.showNow();
}

void MyRegistrationViewController::hideHUD() {
    hideHUDWithDuration(0.3f);
}

void MyRegistrationViewController::hideHUDWithDuration(float duration) {
    _overlay.hideWithDuration(duration);
}
