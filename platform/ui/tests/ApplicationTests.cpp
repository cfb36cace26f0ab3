/*
 * Checks the shared application object: background tasks that expire by a test clock, and whole
 * runs of ApplicationMain with a delegate found by its registered name. A run launches the
 * delegate, reports it active, then hands control to the runner set beforehand, or to the main run
 * loop if none is set. The delegate writes its callbacks to a static list, which the launch test
 * clears first and compares at the end.
 */
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "ui/Application.h"
#include "ui/ApplicationDelegate.h"
#include "ui/ApplicationMain.h"

#include <gtest/gtest.h>

namespace {

class RecordingDelegate : public ui::ApplicationDelegate {
public:
    // Static because ApplicationMain creates the delegate from its name, so the test has no
    // instance to ask.
    static inline std::vector<std::string> calls;
    bool applicationDidFinishLaunchingWithOptions(ui::Application&, const ns::Dictionary&) override {
        calls.push_back("launch");
        return true;
    }
    void applicationWillResignActive(ui::Application&) override { calls.push_back("resign"); }
    void applicationDidEnterBackground(ui::Application& a) override {
        // The state must already be background when the delegate is told; otherwise "wrong state"
        // lands in the list and the comparison fails.
        calls.push_back(a.applicationState() == ui::ApplicationStateBackground ? "background"
                                                                               : "wrong state");
    }
    void applicationWillEnterForeground(ui::Application&) override { calls.push_back("foreground"); }
    void applicationDidBecomeActive(ui::Application&) override { calls.push_back("active"); }
    void applicationWillTerminate(ui::Application&) override { calls.push_back("terminate"); }
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(ui::Application&,
                                                                     const ns::Data& t) override {
        // Records the token's text as well, so the list shows that the bytes arrived and not just
        // the call.
        calls.push_back("token " + t.toString());
    }
};

const ui::ApplicationDelegateRegistrar<RecordingDelegate> registrar("RecordingDelegate");

} // namespace

TEST(Application, BackgroundTaskExpiresByClockTimeUnlessEnded) {
    ns::TestClock clock(0);
    auto& app = ui::Application::sharedApplication();
    int expired = 0;
    // Declared before the call because the handler captures it by reference and needs the
    // identifier that the call has yet to return.
    ui::BackgroundTaskIdentifier held = ui::BackgroundTaskInvalid;
    held = app.beginBackgroundTaskWithExpirationHandler([&] {
        ++expired;
        app.endBackgroundTask(held);
    });
    // Shares the counter with the held task, so if ending it did not cancel its handler, the count
    // would reach 2.
    auto ended = app.beginBackgroundTaskWithExpirationHandler([&] { ++expired; });
    EXPECT_NE(held, ui::BackgroundTaskInvalid);
    EXPECT_NE(held, ended);
    app.endBackgroundTask(ended);
    app.endBackgroundTask(ended); // twice: nothing
    app.endBackgroundTask(ui::BackgroundTaskInvalid);
    EXPECT_FALSE(app.isBackgroundTaskActive(ended));

    // The limit lies at 180 seconds: at 179 the held task is still active, and one more second
    // expires it. The loop runs after each step so that due work gets its turn.
    clock.advance(179);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_EQ(expired, 0);
    EXPECT_TRUE(app.isBackgroundTaskActive(held));
    clock.advance(1);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(app.isBackgroundTaskActive(held));
    // A long wait afterwards shows that the handler is not called a second time.
    clock.advance(1000);
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_EQ(expired, 1);
}

TEST(Application, ApplicationMainLaunchesTheNamedDelegateAndRunsUntilTerminated) {
    RecordingDelegate::calls.clear();
    std::string a0 = "app";
    char* argv[] = {a0.data(), nullptr};
    ui::setApplicationMainRunner([](ui::Application& app) {
        app.simulateResignActive();
        app.simulateEnterBackground();
        app.simulateEnterForeground();
        app.simulateBecomeActive();
        app.simulateRegisterForRemoteNotificationsWithDeviceToken(ns::Data::fromString("abc"));
        app.simulateTerminate();
        return 7;
    });
    EXPECT_EQ(ui::ApplicationMain(1, argv, "", "RecordingDelegate"), 7);
    // "launch" and the first "active" come from ApplicationMain before the runner starts; the
    // other six match the runner's calls in order. "terminate" appears once although the run also
    // ends after the runner returns.
    EXPECT_EQ(RecordingDelegate::calls,
              (std::vector<std::string>{"launch", "active", "resign", "background", "foreground", "active",
                                        "token abc", "terminate"}));
    EXPECT_TRUE(ui::Application::sharedApplication().isTerminated());
    EXPECT_FALSE(ui::Application::sharedApplication().simulateOpenURL("x://", "", ns::Value()));
}

TEST(Application, TheEndlessLoopEndsWithTerminate) {
    std::string a0 = "app";
    char* argv[] = {a0.data(), nullptr};
    // Queued before the start because ApplicationMain does not return until something terminates
    // it. With no runner set here, the main loop picks this block up and the run ends with 0.
    ns::RunLoop::mainRunLoop().perform([] { ui::Application::sharedApplication().terminate(); });
    EXPECT_EQ(ui::ApplicationMain(1, argv, "", "RecordingDelegate"), 0);
}

TEST(Application, UnknownDelegateClassFails) {
    std::string a0 = "app";
    char* argv[] = {a0.data(), nullptr};
    // A name that no registrar has entered gives status 1, and the lookup on the next line returns
    // nothing.
    EXPECT_EQ(ui::ApplicationMain(1, argv, "", "NoSuchDelegate"), 1);
    EXPECT_FALSE(ui::makeApplicationDelegate("NoSuchDelegate"));
}
