/*
 * Puts a password prompt over another screen and takes it down when the typed text matches the
 * configured list. Whether it is needed depends on one constant and on the validation flag in
 * MySystem. buttonClicked sets that flag before it dismisses the screen, so the next
 * isPasswordLockNeeded already sees it. The accepted list is read from MyDataManager at each tap
 * and not kept here.
 */
#include "MyPasswordLockViewController.h"

#include "MyAppColors.h"
#include "MyConstants.h"
#include "MyDataManager.h"
#include "MySystem.h"
#include "PasswordList.h"
#include "UIView+Additions.h"
#include "foundation/Bundle.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/NavigationController.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/TextField.h"

MyPasswordLockViewController::MyPasswordLockViewController() = default;

bool MyPasswordLockViewController::isPasswordLockNeeded() {
    // A missing constant, or one without a boolean value, counts as "not needed".
    auto constant = MyDataManager::instance()->getConstants("PASSWORD_NEEDED");
    return constant && constant->valueBoolean().value_or(false) && !MySystem::isPasswordValidated();
}

void MyPasswordLockViewController::presentOver(ui::ViewController& screen) {
    auto navigation = ui::NavigationController::initWithRootViewController(
        std::make_shared<MyPasswordLockViewController>());
    if (auto presenter = screen.navigationController())
        presenter->presentViewControllerAnimatedCompletion(navigation, true, nullptr);
    else
        screen.presentViewControllerAnimatedCompletion(navigation, true, nullptr);
}

const ui::LayoutBindings* MyPasswordLockViewController::layoutBindings() const {
    static const ui::LayoutBindings table{
        ui::outlet("decription", &MyPasswordLockViewController::decription),
        ui::outlet("password", &MyPasswordLockViewController::password),
        ui::outlet("actionButton", &MyPasswordLockViewController::actionButton),
        ui::action("buttonClicked:", &MyPasswordLockViewController::buttonClicked),
    };
    return &table;
}

void MyPasswordLockViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(navigationItem(), "");
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());
    if (auto button = actionButton.lock())
        button->layer()->setCornerRadius(5);
    if (auto label = decription.lock())
        label->setText(ns::Bundle::mainBundle().localizedStringForKeyValueTable(
            "strlocPasswordLockDescription", "", ""));
    if (auto field = password.lock())
        field->setTintColor(ui::Color::blackColor());
    // A tap outside the controls only closes the keyboard, through viewTapped.
    _tapRecognizer = std::make_shared<ui::TapGestureRecognizer>(sharedAs<MyPasswordLockViewController>(),
                                                                &MyPasswordLockViewController::viewTapped);
    // Touches still reach the views below, so the recognizer doesn't take a tap away from the
    // button or the field.
    _tapRecognizer->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(_tapRecognizer);
    // With both bar buttons cleared, the navigation bar offers no way past the prompt.
    navigationItem()->setLeftBarButtonItem(nullptr);
    navigationItem()->setRightBarButtonItem(nullptr);
}

void MyPasswordLockViewController::buttonClicked(ui::Control*) {
    // An empty field is ignored without an alert.
    auto field = password.lock();
    if (!field || field->text().empty())
        return;
    // Stays empty when the constant is missing; PasswordList then refuses whatever was typed and
    // the error alert appears.
    std::optional<std::string> accepted;
    if (auto constant = MyDataManager::instance()->getConstants("PASSWORD_NEEDED_STRING"))
        accepted = constant->valueString();
    if (PasswordList::accepts(accepted, field->text())) {
        MySystem::setPasswordValidation(true);
        // presentOver wraps the lock in a navigation controller of its own, so that controller is
        // the one to dismiss; the other branch serves a lock that was shown without one.
        if (auto navigation = navigationController())
            navigation->dismissViewControllerAnimatedCompletion(true, nullptr);
        else
            dismissViewControllerAnimatedCompletion(true, nullptr);
        return;
    }
    UIViewAdditions::alertWithTitleWithMessage(
        ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocAlertErrorTitle", "", ""),
        ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocPasswordLockError", "", ""));
}

void MyPasswordLockViewController::viewDidDisappear(bool animated) {
    ui::ViewController::viewDidDisappear(animated);
    // Empties the field once the screen is gone, so the typed password doesn't stay in it.
    if (auto field = password.lock())
        field->setText("");
}

void MyPasswordLockViewController::viewTapped() {
    if (auto field = password.lock())
        field->resignFirstResponder();
}
