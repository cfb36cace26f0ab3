#include "MyAppDelegate.h"

#include "MyApplication.h"
#include "MyBackendSetup.h"
#include "MyCoreDataManager.h"
#include "MyLateralMenuViewController.h"
#include "MyLoginManager.h"
#include "MyLoginViewController.h"
#include "MyPrivacyPolicyViewController.h"
#include "MyPushManager.h"
#include "MyRegistrationViewController.h"
#include "MySystem.h"

#include "foundation/Thread.h"
#include "ui/ApplicationMain.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/RevealViewController.h"
#include "ui/Screen.h"
#include "ui/TextAttributes.h"
#include "ui/ViewControllerClassRegistry.h"
#include "ui/Window.h"

#include <mutex>

namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<MyAppDelegate>& sharedDelegate() {
    static std::shared_ptr<MyAppDelegate> delegate;
    return delegate;
}

const ui::ApplicationDelegateRegistrar<MyAppDelegate> registrar(MyAppDelegate::className());

// Screens no other screen presents, known by name to the script step "present".
const ui::ViewControllerClassRegistrar<MyLoginViewController> loginScreen("MyLoginViewController");
const ui::ViewControllerClassRegistrar<MyRegistrationViewController>
    registrationScreen("MyRegistrationViewController");
const ui::ViewControllerClassRegistrar<MyPrivacyPolicyViewController>
    privacyScreen("MyPrivacyPolicyViewController");

} // namespace

std::shared_ptr<MyAppDelegate> MyAppDelegate::instance() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto& delegate = sharedDelegate();
    if (!delegate)
        delegate = std::make_shared<MyAppDelegate>();
    return delegate;
}

void MyAppDelegate::resetInstance() {
    std::shared_ptr<MyAppDelegate> old;
    {
        std::lock_guard<std::mutex> lock(sharedMutex());
        old = std::move(sharedDelegate());
    }
}

std::string MyAppDelegate::className() {
    return "MyAppDelegate";
}

// A held task is ended with its delegate, so its expiry handler never outlives it.
MyAppDelegate::~MyAppDelegate() {
    stopBackgroundTask();
}

bool MyAppDelegate::applicationDidFinishLaunchingWithOptions(ui::Application&, const ns::Dictionary&) {
    ns::Thread::sleepForTimeInterval(3);
    if (auto self = std::dynamic_pointer_cast<MyAppDelegate>(weak_from_this().lock())) {
        std::lock_guard<std::mutex> lock(sharedMutex());
        sharedDelegate() = self;
    }
    setWindow(std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds()));
    MyBackendSetup::setUpBackendClientAndNetworkAdapter();
    // The side menu is switched off in both applications: the root is a
    // navigation controller over the application's first screen.
    if (!MySystem::withLateralMenu()) {
        _mainViewController =
            ui::NavigationController::initWithRootViewController(MyApplication::makeRootViewController());
        window()->setRootViewController(_mainViewController);
    } else {
        auto menu = MyLateralMenuViewController::instance();
        auto left = ui::NavigationController::initWithRootViewController(menu);
        auto reveal = std::make_shared<ui::RevealViewController>(menu->homeNavigationController(), left);
        window()->setRootViewController(reveal);
        _mainViewController = reveal;
        menu->initWith(reveal);
    }
    window()->setTintColor(ui::Color::whiteColor());
    ui::TextAttributes title;
    title.foregroundColor = ui::Color::whiteColor();
    ui::NavigationBar::appearance().setTitleTextAttributes(title);
    window()->setBackgroundColor(ui::Color::whiteColor());
    window()->makeKeyAndVisible();
    MyCoreDataManager::instance();
    // The login manager is made at launch so that a password an earlier version
    // left in the user defaults moves into the keychain now, not on a first login.
    MyLoginManager::instance();
    return true;
}

void MyAppDelegate::applicationWillResignActive(ui::Application& application) {
    // A task still held from an earlier resign is ended first, so none is left running.
    stopBackgroundTask();
    auto task = std::make_shared<ui::BackgroundTaskIdentifier>(ui::BackgroundTaskInvalid);
    *task = application.beginBackgroundTaskWithExpirationHandler([this, task, &application] {
        // The handler ends its own task; the identifier is cleared only while it still names that task.
        application.endBackgroundTask(*task);
        if (_backgroundTaskId == *task)
            _backgroundTaskId = ui::BackgroundTaskInvalid;
    });
    _backgroundTaskId = *task;
}

void MyAppDelegate::applicationDidEnterBackground(ui::Application&) {
    MyCoreDataManager::instance()->save();
}

void MyAppDelegate::applicationWillEnterForeground(ui::Application&) {}

void MyAppDelegate::applicationDidBecomeActive(ui::Application& application) {
    application.setApplicationIconBadgeNumber(0);
    stopBackgroundTask();
}

void MyAppDelegate::applicationWillTerminate(ui::Application&) {
    MyCoreDataManager::instance()->save();
}

void MyAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(ui::Application& application,
                                                                                const ns::Data& deviceToken) {
    if (auto adapter = MyPushManager::instance()->adapter())
        adapter->applicationDidRegisterForRemoteNotificationsWithDeviceToken(application, deviceToken);
}

void MyAppDelegate::applicationDidReceiveRemoteNotification(ui::Application&, const ns::Dictionary&) {}

bool MyAppDelegate::applicationOpenURLSourceApplicationAnnotation(ui::Application&, const std::string&,
                                                                  const std::string&, const ns::Value&) {
    return true;
}

void MyAppDelegate::setWindowColor() {
    if (window())
        window()->setTintColor(ui::Color::whiteColor());
}

void MyAppDelegate::resetWindowColor() {
    if (window())
        window()->setTintColor(ui::Color::blackColor());
}

void MyAppDelegate::stopBackgroundTask() {
    if (_backgroundTaskId == ui::BackgroundTaskInvalid)
        return;
    ui::Application::sharedApplication().endBackgroundTask(_backgroundTaskId);
    _backgroundTaskId = ui::BackgroundTaskInvalid;
}
