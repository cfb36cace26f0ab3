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

// The application object: its delegate, state, badge and background tasks.
// Life-cycle events come from the simulate… operations (tests, scripts).
// Used on the main thread.
class Application : public Responder {
public:
    static Application& sharedApplication();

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

    // Life-cycle events: the state changes, then the delegate is told.
    void simulateResignActive();
    void simulateEnterBackground();
    void simulateEnterForeground();
    void simulateBecomeActive();
    // Tells the delegate, then terminate().
    void simulateTerminate();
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
};

} // namespace ui
