#pragma once

// Every test of a program starts as in a new process, whatever ran before it in
// the same process (a whole run, a shuffled one): after each test a listener
// puts back what the shared instances of the layers hold and the environment
// variables the program started with. A program installs it once, from a
// source of its tests folder:
//     const bool installed = freshprocess::install([] { /* its own layers' resets */ });

#include "foundation/Locale.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/TimeZone.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/ApplicationMain.h"
#include "ui/Device.h"
#include "ui/Keyboard.h"
#include "ui/LocalNotification.h"
#include "ui/MailComposeViewController.h"
#include "ui/NavigationBar.h"
#include "ui/Screen.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

namespace freshprocess {

// The environment variables as the program started.
class Environment {
public:
    Environment() { variables_ = current(); }

    void restore() const {
        for (const auto& [name, value] : current())
            if (!variables_.count(name))
                ::unsetenv(name.c_str());
        for (const auto& [name, value] : variables_)
            if (const char* now = std::getenv(name.c_str()); !now || value != now)
                ::setenv(name.c_str(), value.c_str(), 1);
    }

private:
    static std::map<std::string, std::string> current() {
        std::map<std::string, std::string> variables;
        for (char** entry = environ; entry && *entry; ++entry) {
            std::string text = *entry;
            size_t equals = text.find('=');
            if (equals != std::string::npos)
                variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
        return variables;
    }

    std::map<std::string, std::string> variables_;
};

// The foundation and interface layers' shared state, as a new process has it. Nothing may run on the
// main loop from here on: a task could make a shared instance again, bound to the test's home.
inline void resetPlatform() {
    ui::setApplicationMainRunner(nullptr);
    ui::Screen::mainScreen() = ui::Screen();
    ui::Device::currentDevice() = ui::Device();
    ui::NavigationBar::appearance().setBarTintColor(std::nullopt);
    ui::NavigationBar::appearance().setTitleTextAttributes(std::nullopt);
    ui::MailComposeViewController::setAvailability(std::nullopt);
    ui::LocalNotification::cancelAllLocalNotifications();
    ns::RunLoop::resetMainRunLoop();
    ui::Window::resetScheduledLayoutPass(); // its task, if any, went with the loop's
    ns::NotificationCenter::resetDefaultCenter();
    ui::Keyboard::setVisible(false); // no one is told: the centre has no observer now
    ui::View::resetAnimations();
    ns::UserDefaults::resetStandardUserDefaults();
    ns::Locale::resetCurrentLocale();
    ns::Locale::resetPreferredLanguages();
    ns::TimeZone::resetDefaultTimeZone();
}

class Listener : public testing::EmptyTestEventListener {
public:
    explicit Listener(std::function<void()> resetLayers) : resetLayers_(std::move(resetLayers)) {}

    void OnTestEnd(const testing::TestInfo&) override {
        // The work the test began ends first, while what it uses is still there.
        ns::RunLoop::settleMainRunLoop();
        // Its delegate goes before the shared instances it may use.
        ui::Application::resetSharedApplication();
        if (resetLayers_)
            resetLayers_();
        resetPlatform();
        environment_.restore();
    }

private:
    std::function<void()> resetLayers_;
    Environment environment_;
};

// Installs the listener; resetLayers (may be empty) resets the program's layers above the interface,
// before the platform's, once the main run loop has settled (ns::RunLoop::settleMainRunLoop).
inline bool install(std::function<void()> resetLayers = {}) {
    testing::UnitTest::GetInstance()->listeners().Append(new Listener(std::move(resetLayers)));
    return true;
}

} // namespace freshprocess
