/*
 * Starts the sync when the screen loads, covers the view with a progress overlay meanwhile and
 * moves on to the product search once the sync reports back. Control runs from viewDidLoad through
 * the adapter's completion to synchCompleted, which hides the overlay, puts up the password lock
 * if needed and pushes the search. The HUD methods all work on the one overlay member.
 */
#include "MyHome2ViewController.h"

#include "MyAppColors.h"
#include "MyCoreDataManager.h"
#include "MyNetworkAdapter.h"
#include "MyNetworkManager.h"
#include "MyPasswordLockViewController.h"
#include "MyProductSearchViewController.h"
#include "MySystem.h"

#include "foundation/Bundle.h"
#include "ui/NavigationController.h"

void MyHome2ViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("");
    MyAppColors::instance()->updateTitleOnNavigationBarWithTitle(navigationItem(), "Solvenna");
    MyAppColors::instance()->updateColorsOnNavigationBar(navigationController());
    showHUD(ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocUpdating", "", ""));
    // The sync may outlast the screen. A weak pointer neither keeps the screen alive nor lets the
    // completion touch one that has gone.
    std::weak_ptr<MyHome2ViewController> weakSelf = sharedAs<MyHome2ViewController>();
    // The completion ignores its error, so the search also opens after a failed sync and works
    // with what the store already holds.
    if (auto adapter = MyNetworkManager::instance()->adapter())
        adapter->synchBaseDataWithCompletion([weakSelf](const std::shared_ptr<ns::Error>&) {
            if (auto self = weakSelf.lock())
                self->synchCompleted();
        });
}

void MyHome2ViewController::synchCompleted() {
    // A store that could not be opened took nothing in: the first download is not done.
    if (MyCoreDataManager::instance()->hasStore())
        MySystem::setDownloadEverythingOnce(true);
    hideHUD();
    if (MyPasswordLockViewController::isPasswordLockNeeded())
        MyPasswordLockViewController::presentOver(*this);
    // Runs whether or not a lock was just presented: the lock does not hold back the push, it only
    // covers it.
    openSearch();
}

void MyHome2ViewController::openSearch() {
    if (auto navigation = navigationController())
        navigation->pushViewControllerAnimated(std::make_shared<MyProductSearchViewController>(), true);
}

void MyHome2ViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    addObservers();
}

void MyHome2ViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    removeObservers();
}

void MyHome2ViewController::addObservers() {}

void MyHome2ViewController::removeObservers() {}

void MyHome2ViewController::openMenu() {
    MySystem::openLateralMenu();
}

void MyHome2ViewController::showHUD() {
    showHUD(ns::Bundle::mainBundle().localizedStringForKeyValueTable("strlocLoggingIn", "", ""));
}

void MyHome2ViewController::showHUD(const std::string& text) {
    _overlay.show(*view(), text);
}

void MyHome2ViewController::showHudNow() {
    _overlay.showNow();
}

void MyHome2ViewController::hideHUD() {
    // Hiding without a duration goes through the same path as hiding with one, using 0.3.
    hideHUDWithDuration(0.3f);
}

void MyHome2ViewController::hideHUDWithDuration(float duration) {
    _overlay.hideWithDuration(duration);
}
