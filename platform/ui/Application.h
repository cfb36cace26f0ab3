#pragma once

#include "foundation/Data.h"
#include "foundation/TimeInterval.h"
#include "foundation/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Responder.h"

namespace ns {
class Timer;
}

namespace ui {

class ApplicationDelegate;

using BackgroundTaskIdentifier = uint64_t;
constexpr BackgroundTaskIdentifier BackgroundTaskInvalid = 0;

enum ApplicationState : int { ApplicationStateActive, ApplicationStateInactive, ApplicationStateBackground };

// Posted on the default centre, with no sender, right after the delegate's
// callback of the same event.
inline const std::string ApplicationWillResignActiveNotification =
    "UIApplicationWillResignActiveNotification";
inline const std::string ApplicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";
inline const std::string ApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";

// What a notification may do to the user: a bit set.
using UserNotificationType = unsigned long;
constexpr UserNotificationType UserNotificationTypeNone = 0;
constexpr UserNotificationType UserNotificationTypeBadge = 1;
constexpr UserNotificationType UserNotificationTypeSound = 2;
constexpr UserNotificationType UserNotificationTypeAlert = 4;
// The older remote registration's types, with the same bits.
using RemoteNotificationType = unsigned long;

// The application object: its delegate, state, badge and background tasks.
// Life-cycle events come from the simulate… operations (tests, scripts).
// Used on the main thread.
class Application : public Responder {
public:
    static Application& sharedApplication();
    // For tests: the shared application as a new process has it (no delegate, no
    // task, not terminated), its tasks' timers invalidated.
    static void resetSharedApplication();

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    ApplicationState applicationState() const { return state_; }
    long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long number) { badge_ = number; }

    // A new task; when it has not ended after backgroundTaskExpiryInterval()
    // seconds of clock time (a timer on the main run loop), the handler runs.
    BackgroundTaskIdentifier beginBackgroundTaskWithExpirationHandler(std::function<void()> handler);
    // Ending twice, or an unknown or invalid identifier, does nothing.
    void endBackgroundTask(BackgroundTaskIdentifier identifier);
    bool isBackgroundTaskActive(BackgroundTaskIdentifier identifier) const;
    ns::TimeInterval backgroundTaskExpiryInterval() const { return expiryInterval_; }
    void setBackgroundTaskExpiryInterval(ns::TimeInterval seconds) { expiryInterval_ = seconds; }

    // Life-cycle events: the state changes, then the delegate is told, then
    // the event's notification (where it has one) is posted.
    void simulateResignActive();
    void simulateEnterBackground();
    void simulateEnterForeground();
    void simulateBecomeActive();
    // sendWillTerminate(), then terminate().
    void simulateTerminate();
    // Tells the delegate the application will terminate and posts the
    // notification, once per run: later calls do nothing. ApplicationMain
    // calls it when the application loop ends.
    void sendWillTerminate();

    // Push registration. Settings registration is offered from system
    // version 8 on (ui::Device); the older registration by types always.
    bool respondsToRegisterUserNotificationSettings() const;
    void registerUserNotificationSettings(UserNotificationType types);
    UserNotificationType currentUserNotificationSettings() const { return notificationTypes_; }
    // Both hand the device token to the delegate later, on the main run loop:
    // 32 random bytes made once per sandbox (<home>/Library/PushDeviceToken).
    void registerForRemoteNotifications();
    void registerForRemoteNotificationTypes(RemoteNotificationType types);
    bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }
    // The sandbox's device token, made on first use; empty when it can be neither read nor written.
    static ns::Data deviceToken();
    void simulateRegisterForRemoteNotificationsWithDeviceToken(const ns::Data& token);
    void simulateReceiveRemoteNotification(const ns::Dictionary& userInfo);
    bool simulateOpenURL(const std::string& url, const std::string& sourceApplication,
                         const ns::Value& annotation);

    // Another application for the address: nothing is run here; the address is logged and
    // recorded. Addresses with a scheme can be opened.
    bool canOpenURL(const std::string& url) const;
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    // Ends the application loop of ui::ApplicationMain.
    void terminate();
    bool isTerminated() const { return terminated_; }

private:
    Application() = default;

    struct Task {
        std::function<void()> handler;
        std::shared_ptr<ns::Timer> timer;
    };
    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationStateInactive;
    long badge_ = 0;
    ns::TimeInterval expiryInterval_ = 180;
    BackgroundTaskIdentifier nextTask_ = 1;
    std::map<BackgroundTaskIdentifier, Task> tasks_;
    bool terminated_ = false;
    std::vector<std::string> openedURLs_;
    bool willTerminateSent_ = false;
    UserNotificationType notificationTypes_ = UserNotificationTypeNone;
    bool registeredForRemote_ = false;
};

} // namespace ui
