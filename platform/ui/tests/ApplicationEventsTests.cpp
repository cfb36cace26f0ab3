// Life-cycle events seen from outside: notifications after the delegate,
// the will-terminate callbacks once per run, the script verbs, and push registration.
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "foundation/TestHome.h"
#include "ui/Application.h"
#include "ui/ApplicationDelegate.h"
#include "ui/ApplicationMain.h"
#include "ui/Device.h"
#include "ui/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace {

// The delegate and the notification log write to this one list, which makes the order between
// callbacks and notifications visible. It outlives each test, so the tests that compare it clear
// it first.
std::vector<std::string> events;

// The "delegate " prefix keeps these entries apart from the notification names in the shared list.
class EventDelegate : public ui::ApplicationDelegate {
public:
    void applicationWillResignActive(ui::Application&) override { events.push_back("delegate resign"); }
    void applicationDidEnterBackground(ui::Application&) override { events.push_back("delegate background"); }
    void applicationWillEnterForeground(ui::Application&) override {
        events.push_back("delegate foreground");
    }
    void applicationDidBecomeActive(ui::Application&) override { events.push_back("delegate active"); }
    void applicationWillTerminate(ui::Application&) override { events.push_back("delegate terminate"); }
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(ui::Application&,
                                                                     const ns::Data& t) override {
        tokens.push_back(t);
    }
    // Kept per instance, unlike the events, so a test that makes its own delegate starts with no
    // tokens.
    std::vector<ns::Data> tokens;
};

// Registers the class during static initialisation, before any test runs. The string must match
// the one runMain passes, as ApplicationMain finds the delegate by that name.
const ui::ApplicationDelegateRegistrar<EventDelegate> registrar("EventDelegate");

// Writes down the three platform notifications as they are posted.
class NotificationLog {
public:
    // The tokens are kept because the destructor needs them to remove the observers. The block
    // captures nothing and writes straight to the shared list.
    NotificationLog() {
        for (const auto& name :
             {ui::ApplicationWillResignActiveNotification, ui::ApplicationDidEnterBackgroundNotification,
              ui::ApplicationWillTerminateNotification})
            tokens_.push_back(ns::NotificationCenter::defaultCenter().addObserverForNameObjectQueueUsingBlock(
                name, nullptr, nullptr, [](const ns::Notification& n) { events.push_back(n.name); }));
    }
    // An observer left behind would go on writing in later tests, where the same notification
    // could then appear twice.
    ~NotificationLog() {
        for (auto& t : tokens_)
            ns::NotificationCenter::defaultCenter().removeObserver(t);
    }

private:
    std::vector<std::shared_ptr<ns::ObserverToken>> tokens_;
};

// Runs one whole application life with the given function in place of the endless loop, and
// returns the status that ApplicationMain passes on. The runner has to be set before the call. The
// name lives in a local string because argv needs writable characters, and the array ends with a
// null as it does for main.
int runMain(std::function<int(ui::Application&)> runner) {
    std::string a0 = "app";
    char* argv[] = {a0.data(), nullptr};
    ui::setApplicationMainRunner(std::move(runner));
    return ui::ApplicationMain(1, argv, "", "EventDelegate");
}

} // namespace

TEST(ApplicationEvents, ScriptVerbsRunTheCallbacksThenPostTheNotificationsAndStopAtTerminate) {
    events.clear();
    NotificationLog log;
    // The unknown verb after terminate is there to show that reading stops: the expected status is
    // 0.
    std::string script = "resign-active\nenter-background\nenter-foreground\nbecome-active\nterminate\n"
                         "no-such-verb after the end\n";
    int status = runMain([&](ui::Application&) {
        events.clear(); // the launch's own "active"
        ns::TestClock clock;
        ui::ScriptOptions options;
        // The options hold only a pointer, so the clock is declared before the runner and is
        // destroyed after it.
        options.clock = &clock;
        ui::ScriptRunner runner(options);
        std::istringstream in(script);
        return runner.run(in);
    });
    EXPECT_EQ(status, 0);
    // Each notification follows its delegate callback. Foreground and active stand alone because
    // the log observes just three names, neither of these among them.
    EXPECT_EQ(events,
              (std::vector<std::string>{"delegate resign", ui::ApplicationWillResignActiveNotification,
                                        "delegate background", ui::ApplicationDidEnterBackgroundNotification,
                                        "delegate foreground", "delegate active", "delegate terminate",
                                        ui::ApplicationWillTerminateNotification}));
    // Terminating leaves the state as become-active set it; the end of the run shows only in
    // isTerminated().
    EXPECT_EQ(ui::Application::sharedApplication().applicationState(), ui::ApplicationStateActive);
    EXPECT_TRUE(ui::Application::sharedApplication().isTerminated());
}

TEST(ApplicationEvents, TheProgramEndingNormallyRunsTheTerminationCallbacksOnce) {
    events.clear();
    NotificationLog log;
    // The runner returns without terminating, so ApplicationMain itself must run the termination
    // callbacks and still pass on the 3.
    EXPECT_EQ(runMain([](ui::Application&) { return 3; }), 3);
    // This "active" comes from the launch; the runner here does not clear the list as the script
    // test does.
    EXPECT_EQ(events, (std::vector<std::string>{"delegate active", "delegate terminate",
                                                ui::ApplicationWillTerminateNotification}));
    // Told once per run, however it is asked.
    ui::Application::sharedApplication().sendWillTerminate();
    ui::Application::sharedApplication().simulateTerminate();
    // Still the three entries from above: neither a direct call nor a simulated terminate adds
    // another.
    EXPECT_EQ(events.size(), 3u);
}

TEST(ApplicationEvents, RemoteRegistrationHandsTheSandboxTokenToTheDelegateLater) {
    ns::TestHome home;
    ns::TestClock clock;
    auto& app = ui::Application::sharedApplication();
    auto delegate = std::make_shared<EventDelegate>();
    // The application is shared by the whole process, so the delegate is set by hand here and
    // taken out again at the end.
    app.setDelegate(delegate);

    ASSERT_TRUE(app.respondsToRegisterUserNotificationSettings()); // system 9.3
    app.registerUserNotificationSettings(ui::UserNotificationTypeBadge | ui::UserNotificationTypeSound |
                                         ui::UserNotificationTypeAlert);
    // Three flags of one bit each combine to 7, the same mask the registration by types passes
    // below.
    EXPECT_EQ(app.currentUserNotificationSettings(), 7u);
    app.registerForRemoteNotifications();
    EXPECT_TRUE(delegate->tokens.empty()); // never inside the call
    // The token is delivered from the main run loop, so it arrives only once the loop gets to run.
    ns::RunLoop::mainRunLoop().runUntilIdle();
    ASSERT_EQ(delegate->tokens.size(), 1u);
    EXPECT_EQ(delegate->tokens[0].length(), 32u);
    EXPECT_TRUE(app.isRegisteredForRemoteNotifications());

    // The same sandbox keeps its token; the file is the owner's only.
    app.registerForRemoteNotificationTypes(7);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    // A repeated registration is answered again, so the count goes from 1 to 2 although the token
    // is the same.
    ASSERT_EQ(delegate->tokens.size(), 2u);
    EXPECT_EQ(delegate->tokens[1], delegate->tokens[0]);
    struct stat info {};
    // Has to succeed before info is read, as a failed stat leaves it without the file's mode.
    ASSERT_EQ(::stat((home.path() + "/Library/PushDeviceToken").c_str(), &info), 0);
    // st_mode also carries the file type, so the mask keeps just the permission bits; 0600 is read
    // and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // An older system offers only the registration by types.
    ui::Device::currentDevice().setSystemVersion("7.1");
    EXPECT_FALSE(app.respondsToRegisterUserNotificationSettings());
    // The device is shared too, and the first check of this test relies on 9.3, so the version is
    // put back.
    ui::Device::currentDevice().setSystemVersion("9.3");
    app.setDelegate(nullptr);
}

TEST(ApplicationEvents, AnotherSandboxHasAnotherToken) {
    ns::Data first, second;
    {
        // Each home ends with its block, so the two are never in place together and each token is
        // asked for in its own sandbox.
        ns::TestHome home;
        first = ui::Application::deviceToken();
    }
    {
        ns::TestHome home;
        second = ui::Application::deviceToken();
    }
    // Rules out a pass where the tokens differ only because one of them is empty.
    EXPECT_EQ(first.length(), 32u);
    EXPECT_NE(first, second);
}
