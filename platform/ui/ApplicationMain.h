#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {

class Application;
class ApplicationDelegate;

using ApplicationDelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

// Delegate classes by name, for ApplicationMain.
void registerApplicationDelegateClass(const std::string& name, ApplicationDelegateFactory factory);
// Nothing for a name that was not registered.
std::shared_ptr<ApplicationDelegate> makeApplicationDelegate(const std::string& name);

// Registers T under a name when the program starts (a static object:
// the program must refer to the file that holds it, for example through the
// class's className()).
template <typename T> struct ApplicationDelegateRegistrar {
    explicit ApplicationDelegateRegistrar(const std::string& name) {
        registerApplicationDelegateClass(name, [] { return std::make_shared<T>(); });
    }
};

// Replaces the endless run of the main run loop (scripts, one-shot runs);
// its answer becomes ApplicationMain's.
void setApplicationMainRunner(std::function<int(Application&)> runner);

// The application loop (the program has read its command line before): makes
// the delegate of that class name, tells it the launch finished and that the
// application became active, then runs the main run loop until
// Application::terminate() (or the runner), and finally sends the
// will-terminate callbacks when no terminate event has. principalClassName is unused
// (one application class). Answers the runner's status (0 without one), or 1
// for an unknown delegate class or a broken bundle.
int ApplicationMain(int argc, char** argv, const std::string& principalClassName,
                    const std::string& delegateClassName);

} // namespace ui
