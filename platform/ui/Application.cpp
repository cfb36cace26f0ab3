/*
 * Keeps the state of the one application object and passes its events to the delegate and the
 * notification centre. Background tasks live in a map by identifier, each with a timer on the main
 * run loop that expires it unless it is ended first. Push registration answers through the same
 * run loop with a token kept in the sandbox. Addresses to open are only checked, logged and
 * recorded.
 */
#include "ui/Application.h"

#include "foundation/Crypto.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/Timer.h"
#include "ui/ApplicationDelegate.h"
#include "ui/Device.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

namespace ui {

Application& Application::sharedApplication() {
    // Never destroyed: delegates and timers may still refer to it while the process ends.
    static Application* application = new Application();
    return *application;
}

void Application::resetSharedApplication() {
    Application& application = sharedApplication();
    // The timers' blocks point at this same object, and identifiers start again at 1. Left
    // running, the old timer of task 1 would expire a new task 1 too early.
    for (auto& [id, task] : application.tasks_)
        if (task.timer)
            task.timer->invalidate();
    // The old state goes after the application is fresh: a delegate going away may still ask it.
    Application old = std::move(application);
    application = Application();
}

BackgroundTaskIdentifier
Application::beginBackgroundTaskWithExpirationHandler(std::function<void()> handler) {
    // Counting starts at 1, so BackgroundTaskInvalid, which is 0, is not given out first.
    BackgroundTaskIdentifier id = nextTask_++;
    Task task;
    task.handler = std::move(handler);
    // The interval is read now; changing it later does not move timers already running. The block
    // looks the task up by identifier because it may have ended by then.
    task.timer = ns::Timer::timerWithTimeIntervalRepeatsBlock(expiryInterval_, false, [this, id](ns::Timer&) {
        auto it = tasks_.find(id);
        if (it == tasks_.end())
            return;
        // The handler is expected to end the task; it stays active until it does.
        auto expired = std::move(it->second.handler);
        // The handler was moved to a local first because it may call endBackgroundTask(), which
        // erases this entry and would destroy the function while it runs. Clearing the timer tells
        // that call there is nothing left to invalidate.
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

namespace {

void post(const std::string& name) {
    ns::NotificationCenter::defaultCenter().postNotificationNameObject(name, nullptr);
}

constexpr size_t deviceTokenLength = 32;

} // namespace

void Application::simulateResignActive() {
    state_ = ApplicationStateInactive;
    // The local copy keeps the delegate alive during the call even if the callback sets another
    // one.
    if (auto d = delegate_)
        d->applicationWillResignActive(*this);
    post(ApplicationWillResignActiveNotification);
}

void Application::simulateEnterBackground() {
    state_ = ApplicationStateBackground;
    if (auto d = delegate_)
        d->applicationDidEnterBackground(*this);
    post(ApplicationDidEnterBackgroundNotification);
}

void Application::simulateEnterForeground() {
    // Coming to the foreground only makes the application inactive; simulateBecomeActive() has to
    // follow to make it active.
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
    sendWillTerminate();
    terminate();
}

void Application::sendWillTerminate() {
    if (willTerminateSent_)
        return;
    // Set before the delegate is told, so a callback that leads back here does not send the event
    // twice.
    willTerminateSent_ = true;
    if (auto d = delegate_)
        d->applicationWillTerminate(*this);
    post(ApplicationWillTerminateNotification);
}

bool Application::respondsToRegisterUserNotificationSettings() const {
    // atoi() reads the leading number, so "8.1" gives 8 and "10.3" gives 10. Comparing the strings
    // would put "10.3" before "8".
    return std::atoi(Device::currentDevice().systemVersion().c_str()) >= 8;
}

void Application::registerUserNotificationSettings(UserNotificationType types) {
    notificationTypes_ = types;
}

void Application::registerForRemoteNotifications() {
    registeredForRemote_ = true;
    // The system answers later, never inside the call.
    ns::RunLoop::mainRunLoop().perform([this] {
        ns::Data token = deviceToken();
        // Without a token the delegate hears nothing, although
        // isRegisteredForRemoteNotifications() already answers true.
        if (token.length() == 0)
            return;
        if (auto d = delegate_)
            d->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, token);
    });
}

void Application::registerForRemoteNotificationTypes(RemoteNotificationType types) {
    notificationTypes_ = types;
    registerForRemoteNotifications();
}

ns::Data Application::deviceToken() {
    std::string path = ns::Sandbox::libraryPath() + "/PushDeviceToken";
    // A file of another length is not used as a token; a new token is made and replaces its
    // contents.
    if (auto kept = ns::Data::dataWithContentsOfFile(path); kept && kept->length() == deviceTokenLength)
        return *kept;
    auto bytes = ns::Crypto::randomBytes(deviceTokenLength);
    if (!bytes)
        return {};
    // Mode 0600 lets only the owner read and write a newly created file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return {};
    // A short write counts as a failure. If only 20 of the 32 bytes were stored, the result is
    // empty, and the next call rejects the 20-byte file and makes a new token.
    bool written = ::write(fd, bytes->bytes(), bytes->length()) == static_cast<ssize_t>(bytes->length());
    ::close(fd);
    return written ? *bytes : ns::Data();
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
    // Checks only the scheme before the first colon. "tel:5" passes, while "a/b:c" fails on the
    // slash. The cast matters because isalnum() is undefined for negative char values.
    for (size_t i = 0; i < colon; ++i)
        if (!std::isalnum(static_cast<unsigned char>(url[i])) && url[i] != '+' && url[i] != '-' &&
            url[i] != '.')
            return false;
    // The scheme has to begin with a letter, so "1a:x" is refused. The colon is not at 0 here, so
    // url[0] is part of the scheme.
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
    // The flag is set before the loop is stopped, so code running after the stop already sees
    // isTerminated() as true.
    terminated_ = true;
    ns::RunLoop::mainRunLoop().stop();
}

} // namespace ui
