/*
 * Gives the application's delegate a set of overridable callbacks and makes it a shared owner of
 * the window. ApplicationMain builds a delegate by class name, sets it on the application and
 * calls the launch callback before the application becomes active.
 */
#pragma once

#include "foundation/Data.h"
#include "foundation/Value.h"

#include <memory>
#include <string>

namespace ui {

class Application;
class Window;

// What the application object tells its delegate. Every callback does
// nothing unless overridden.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // ApplicationMain calls this with an empty dictionary and goes on whatever the answer is.
    virtual bool applicationDidFinishLaunchingWithOptions(Application&, const ns::Dictionary&) {
        return true;
    }
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&, const ns::Data&) {}
    virtual void applicationDidReceiveRemoteNotification(Application&, const ns::Dictionary&) {}
    virtual bool applicationOpenURLSourceApplicationAnnotation(Application&, const std::string& /*url*/,
                                                               const std::string& /*source*/,
                                                               const ns::Value& /*annotation*/) {
        return false;
    }

    // The application's window.
    const std::shared_ptr<Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<Window> window) { window_ = std::move(window); }

private:
    // Held by shared ownership, so the window lives at least as long as the delegate keeps it;
    // null until setWindow is called.
    std::shared_ptr<Window> window_;
};

} // namespace ui
