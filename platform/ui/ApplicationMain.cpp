/*
 * Keeps a table of delegate factories by class name and drives the program from launch to end.
 * Registrations fill the table, and ApplicationMain looks the name up, connects the delegate to
 * the application, launches, and then hands control to the runner hook or the main run loop.
 */
#include "ui/ApplicationMain.h"

#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/Application.h"
#include "ui/ApplicationDelegate.h"
#include "ui/LayoutLoader.h"

#include <map>
#include <mutex>

namespace ui {

namespace {

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

// A function-local static is built on first use, so registrars in other source files can call in
// during static initialisation, whatever order the files start in.
std::map<std::string, ApplicationDelegateFactory>& registry() {
    static std::map<std::string, ApplicationDelegateFactory> factories;
    return factories;
}

std::function<int(Application&)>& runner() {
    static std::function<int(Application&)> hook;
    return hook;
}

} // namespace

void registerApplicationDelegateClass(const std::string& name, ApplicationDelegateFactory factory) {
    std::lock_guard<std::mutex> lock(registryMutex());
    registry()[name] = std::move(factory);
}

std::shared_ptr<ApplicationDelegate> makeApplicationDelegate(const std::string& name) {
    ApplicationDelegateFactory factory;
    {
        // The lock covers only the lookup and the copy; the factory runs after release, so a
        // delegate's constructor may itself use the registry without deadlock.
        std::lock_guard<std::mutex> lock(registryMutex());
        auto it = registry().find(name);
        if (it == registry().end())
            return nullptr;
        factory = it->second;
    }
    return factory ? factory() : nullptr;
}

void setApplicationMainRunner(std::function<int(Application&)> hook) {
    runner() = std::move(hook);
}

int ApplicationMain(int, char**, const std::string&, const std::string& delegateClassName) {
    auto delegate = makeApplicationDelegate(delegateClassName);
    if (!delegate) {
        ns::Log("Unknown application delegate class: %@", delegateClassName);
        return 1;
    }
    Application& application = Application::sharedApplication();
    application.setDelegate(delegate);
    int status = 0;
    try {
        delegate->applicationDidFinishLaunchingWithOptions(application, {});
        application.simulateBecomeActive();
        if (auto& hook = runner())
            status = hook(application);
        else if (!application.isTerminated())
            ns::RunLoop::mainRunLoop().run();
    } catch (const LayoutError& error) {
        // A layout or picture of the bundle that cannot be honoured: the application cannot run.
        ns::Log("The application's bundle is broken: %@", std::string(error.what()));
        // Leaves before sendWillTerminate, so a layout failure sends no will-terminate callback
        // from here.
        return 1;
    }
    // The program ends here: the delegate hears of it, unless a terminate event already told it.
    application.sendWillTerminate();
    return status;
}

} // namespace ui
