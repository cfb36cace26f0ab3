#include "ui/Application.h"

#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/Timer.h"
#include "ui/ApplicationDelegate.h"

#include <cctype>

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

bool Application::canOpenURL(const std::string& url) const {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    for (size_t i = 0; i < colon; ++i)
        if (!std::isalnum(static_cast<unsigned char>(url[i])) && url[i] != '+' && url[i] != '-' && url[i] != '.')
            return false;
    return std::isalpha(static_cast<unsigned char>(url[0]));
}

bool Application::openURL(const std::string& url) {
    if (!canOpenURL(url)) {
        ns::Log("Application: cannot open %@", url);
        return false;
    }
    ns::Log("Application: opening %@", url);
    openedURLs_.push_back(url);
    return true;
}

void Application::terminate() {
    terminated_ = true;
    ns::RunLoop::mainRunLoop().stop();
}

} // namespace ui
