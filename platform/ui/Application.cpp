#include "ui/Application.h"

#include "foundation/RunLoop.h"
#include "foundation/Timer.h"
#include "ui/ApplicationDelegate.h"

namespace ui {

Application& Application::sharedApplication() {
    // Never destroyed: delegates and timers may still refer to it while the process ends.
    static Application* application = new Application();
    return *application;
}

BackgroundTaskIdentifier Application::beginBackgroundTaskWithExpirationHandler(std::function<void()> handler) {
    BackgroundTaskIdentifier id = nextTask_++;
    Task task;
    task.handler = std::move(handler);
    task.timer = ns::Timer::timerWithTimeIntervalRepeatsBlock(expiryInterval_, false, [this, id](ns::Timer&) {
        auto it = tasks_.find(id);
        if (it == tasks_.end())
            return;
        // The handler is expected to end the task; it stays active until it does.
        auto expired = std::move(it->second.handler);
        it->second.handler = nullptr;
        it->second.timer = nullptr;
        if (expired)
            expired();
    });
    ns::RunLoop::mainRunLoop().addTimer(task.timer);
    tasks_[id] = std::move(task);
    return id;
}

void Application::endBackgroundTask(BackgroundTaskIdentifier identifier) {
    auto it = tasks_.find(identifier);
    if (it == tasks_.end())
        return;
    if (it->second.timer)
        it->second.timer->invalidate();
    tasks_.erase(it);
}

bool Application::isBackgroundTaskActive(BackgroundTaskIdentifier identifier) const {
    return tasks_.count(identifier) > 0;
}

void Application::simulateResignActive() {
    state_ = ApplicationStateInactive;
    if (auto d = delegate_)
        d->applicationWillResignActive(*this);
}

void Application::simulateEnterBackground() {
    state_ = ApplicationStateBackground;
    if (auto d = delegate_)
        d->applicationDidEnterBackground(*this);
}

void Application::simulateEnterForeground() {
    state_ = ApplicationStateInactive;
    if (auto d = delegate_)
        d->applicationWillEnterForeground(*this);
}

void Application::simulateBecomeActive() {
    state_ = ApplicationStateActive;
    if (auto d = delegate_)
        d->applicationDidBecomeActive(*this);
}

void Application::simulateTerminate() {
    if (auto d = delegate_)
        d->applicationWillTerminate(*this);
    terminate();
}

void Application::simulateRegisterForRemoteNotificationsWithDeviceToken(const ns::Data& token) {
    if (auto d = delegate_)
        d->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, token);
}

void Application::simulateReceiveRemoteNotification(const ns::Dictionary& userInfo) {
    if (auto d = delegate_)
        d->applicationDidReceiveRemoteNotification(*this, userInfo);
}

bool Application::simulateOpenURL(const std::string& url, const std::string& sourceApplication,
                                  const ns::Value& annotation) {
    auto d = delegate_;
    return d && d->applicationOpenURLSourceApplicationAnnotation(*this, url, sourceApplication, annotation);
}

void Application::terminate() {
    terminated_ = true;
    ns::RunLoop::mainRunLoop().stop();
}

} // namespace ui
