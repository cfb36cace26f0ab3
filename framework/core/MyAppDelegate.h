#pragma once

#include "ui/Application.h"
#include "ui/ApplicationDelegate.h"
#include "ui/Responder.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

// The native applications' delegate: the launch sequence and the reactions
// to the life-cycle events (a background task while inactive, the store
// saved on going to the background and on termination, the badge cleared
// on becoming active). Main thread only.
class MyAppDelegate : public ui::Responder, public ui::ApplicationDelegate {
public:
    // The shared delegate: the launched one, or a plain one made on first call.
    static std::shared_ptr<MyAppDelegate> instance();
    // For tests: forgets the shared delegate, as in a new process.
    static void resetInstance();
    // The name this class is registered under for ui::ApplicationMain.
    static std::string className();

    MyAppDelegate() = default;
    ~MyAppDelegate() override;

    bool applicationDidFinishLaunchingWithOptions(ui::Application& application,
                                                  const ns::Dictionary& launchOptions) override;
    void applicationWillResignActive(ui::Application& application) override;
    void applicationDidEnterBackground(ui::Application& application) override;
    void applicationWillEnterForeground(ui::Application& application) override;
    void applicationDidBecomeActive(ui::Application& application) override;
    void applicationWillTerminate(ui::Application& application) override;
    // Hands the token to the adapter of the shared MyPushManager; nothing without one.
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(ui::Application& application,
                                                                     const ns::Data& deviceToken) override;
    void applicationDidReceiveRemoteNotification(ui::Application& application,
                                                 const ns::Dictionary& userInfo) override;
    bool applicationOpenURLSourceApplicationAnnotation(ui::Application& application, const std::string& url,
                                                       const std::string& sourceApplication,
                                                       const ns::Value& annotation) override;

    // Ends the held background task, if any.
    void stopBackgroundTask();
    // The window's tint: white, or black.
    void setWindowColor();
    void resetWindowColor();

    ui::BackgroundTaskIdentifier backgroundTaskId() const { return _backgroundTaskId; }
    void setBackgroundTaskId(ui::BackgroundTaskIdentifier identifier) { _backgroundTaskId = identifier; }
    // The root controller made at launch.
    const std::shared_ptr<ui::ViewController>& mainViewController() const { return _mainViewController; }

private:
    std::shared_ptr<ui::ViewController> _mainViewController;
    ui::BackgroundTaskIdentifier _backgroundTaskId = ui::BackgroundTaskInvalid;
};
