// The delegate's launch sequence and life-cycle reactions.
#include "TestHome.h"

#include "MyAppDelegate.h"
#include "MyCoreDataManager.h"
#include "MyHome2ViewController.h"
#include "MyLoginManager.h"
#include "MyNetworkManager.h"

#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "foundation/UserDefaults.h"
#include "security/Keychain.h"
#include "store/ManagedObjectContext.h"
#include "ui/ApplicationMain.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/Window.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// The one application object of the process. The life-cycle tests drive it with the simulate
// calls, which reach whichever delegate is installed at that moment.
ui::Application& app() {
    return ui::Application::sharedApplication();
}

// Installs a new delegate and then calls its launch method directly, without going through
// ApplicationMain. The delegate must be set for the later simulate calls to reach it. Several
// tests drop the returned pointer and rely on the delegate staying alive, so it has to be held
// elsewhere as well.
std::shared_ptr<MyAppDelegate> launched() {
    auto delegate = std::make_shared<MyAppDelegate>();
    app().setDelegate(delegate);
    EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(app(), {}));
    return delegate;
}

} // namespace

TEST(MyAppDelegate, LaunchWaitsThreeSecondsBecomesTheSharedDelegateAndShowsTheWindow) {
    TestHome home;
    // The clock starts at 1000 and the launch pause moves it to 1003. The pause runs on this
    // clock, so it must be in place before launched() is called.
    ns::TestClock clock(1000);
    auto delegate = launched();
    EXPECT_EQ(ns::Clock::now(), 1003);
    // The launched object itself becomes the shared one; instance() must not make a second
    // delegate beside it.
    EXPECT_EQ(MyAppDelegate::instance(), delegate);
    EXPECT_EQ(delegate->backgroundTaskId(), ui::BackgroundTaskInvalid);

    auto window = delegate->window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isKeyWindow());
    // Without the side menu the root is a navigation controller over the home screen.
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
    ASSERT_TRUE(navigation);
    // The delegate's main controller and the window's root are the same object, not two
    // controllers over the same screen.
    EXPECT_EQ(delegate->mainViewController(), navigation);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MyHome2ViewController>(navigation->viewControllers().front()));
    EXPECT_TRUE(MyNetworkManager::instance()->adapter());
    EXPECT_EQ(window->frame().size.width, ui::Screen::mainScreen().bounds().size.width);
    EXPECT_EQ(window->tintColor(), ui::Color::whiteColor());
    EXPECT_EQ(window->backgroundColor(), ui::Color::whiteColor());
    // Read from the appearance object, which holds the styling for navigation bars in general and
    // not that of a single bar.
    auto title = ui::NavigationBar::appearance().titleTextAttributes();
    ASSERT_TRUE(title && title->foregroundColor);
    EXPECT_EQ(*title->foregroundColor, ui::Color::whiteColor());

    // The two calls are opposites: the reset turns the white tint black, and setWindowColor brings
    // back the white set at launch.
    delegate->resetWindowColor();
    EXPECT_EQ(window->tintColor(), ui::Color::blackColor());
    delegate->setWindowColor();
    EXPECT_EQ(window->tintColor(), ui::Color::whiteColor());
}

TEST(MyAppDelegate, InstanceIsMadeOnceForAllThreads) {
    // Sized up front so that each thread writes to its own slot. The vector does not grow while
    // the threads hold references into it.
    std::vector<std::shared_ptr<MyAppDelegate>> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = MyAppDelegate::instance(); });
    // All threads must be joined before the slots are read; otherwise the comparison would race
    // with the writes.
    for (auto& t : threads)
        t.join();
    for (const auto& d : seen)
        EXPECT_EQ(d, seen.front());
    // Eight null pointers would also be equal to each other, so one slot is checked for an object.
    EXPECT_TRUE(seen.front());
}

TEST(MyAppDelegate, ResignHoldsATaskBecomingActiveEndsItOnceAndClearsTheBadge) {
    TestHome home;
    ns::TestClock clock;
    auto delegate = launched();
    app().setApplicationIconBadgeNumber(5);
    app().simulateResignActive();
    // Kept in a local because the delegate sets its own identifier back to invalid when the
    // application becomes active. The ended task could not be looked up afterwards.
    auto held = delegate->backgroundTaskId();
    ASSERT_NE(held, ui::BackgroundTaskInvalid);
    EXPECT_TRUE(app().isBackgroundTaskActive(held));

    app().simulateBecomeActive();
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
    EXPECT_FALSE(app().isBackgroundTaskActive(held));
    EXPECT_EQ(delegate->backgroundTaskId(), ui::BackgroundTaskInvalid);

    // Nothing held: only the badge is cleared.
    app().setApplicationIconBadgeNumber(2);
    // A second activation without a resign in between: the held identifier is already invalid, so
    // there is no task to end, yet the badge still goes from 2 to 0.
    app().simulateBecomeActive();
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
    EXPECT_EQ(delegate->backgroundTaskId(), ui::BackgroundTaskInvalid);
}

TEST(MyAppDelegate, AnExpiredTaskIsEndedByItsHandlerAndNotAgain) {
    TestHome home;
    ns::TestClock clock;
    auto delegate = launched();
    app().simulateResignActive();
    auto held = delegate->backgroundTaskId();
    // Moving the clock makes the expiry due, but the handler runs on the main run loop. The loop
    // has to be run before the effects can be seen.
    clock.advance(app().backgroundTaskExpiryInterval());
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_FALSE(app().isBackgroundTaskActive(held));
    // The handler must clear the identifier as well as end the task, or the next activation would
    // end the same task a second time.
    EXPECT_EQ(delegate->backgroundTaskId(), ui::BackgroundTaskInvalid);

    // A new task begun later is not touched by the old expiry.
    app().simulateBecomeActive();
    app().simulateResignActive();
    auto next = delegate->backgroundTaskId();
    // Identifiers are not reused here, so a late end of the old task could not hit the new one.
    EXPECT_NE(next, held);
    EXPECT_TRUE(app().isBackgroundTaskActive(next));
}

// Resigning again without becoming active must end the task already held before its identifier is
// overwritten, since the delegate remembers one identifier at a time.
TEST(MyAppDelegate, ResigningTwiceLeavesOneTaskAndItsOwnExpiryOnly) {
    TestHome home;
    ns::TestClock clock;
    auto delegate = launched();
    app().simulateResignActive();
    auto first = delegate->backgroundTaskId();
    clock.advance(100);
    app().simulateResignActive();
    auto second = delegate->backgroundTaskId();
    EXPECT_FALSE(app().isBackgroundTaskActive(first));
    EXPECT_TRUE(app().isBackgroundTaskActive(second));
    // The first task would now be 200 seconds old and the second is 100. The check needs an expiry
    // interval above 100 and at most 200 seconds; with another interval the steps must change too.
    clock.advance(100); // the first task's time would be up; it was ended
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_TRUE(app().isBackgroundTaskActive(second));
    EXPECT_EQ(delegate->backgroundTaskId(), second);
}

TEST(MyAppDelegate, EnteringTheBackgroundSavesTheStoreEvenWithoutChanges) {
    TestHome home;
    ns::TestClock clock;
    launched();
    // Capturing starts after the launch, so the check below covers what entering the background
    // logs.
    ns::LogCapture log(true);
    app().simulateEnterBackground();
    EXPECT_TRUE(std::filesystem::exists(home.storePath())); // the save opened and wrote the store
    EXPECT_FALSE(log.contains("Save error"));
}

TEST(MyAppDelegate, TerminatingSavesPendingChanges) {
    TestHome home;
    ns::TestClock clock;
    launched();
    // Leaves an unsaved record in the context, which gives the terminate step something to write.
    auto record = MyCoreDataManager::instance()->fetchOrCreateEntityWithIDWithType("C1", "MyConstants");
    ASSERT_TRUE(record);
    app().simulateTerminate();
    auto context = MyCoreDataManager::instance()->managedObjectContext();
    ASSERT_TRUE(context);
    // No pending changes means the save went through, since a failed save leaves them in the
    // context.
    EXPECT_FALSE(context->hasChanges());
    EXPECT_TRUE(std::filesystem::exists(home.storePath()));
}

TEST(MyAppDelegate, LaunchSucceedsWhenTheStoreCannotOpenAndTheFailureIsOnlyLogged) {
    TestHome home;
    ns::TestClock clock;
    // A plain file at the folder's path prevents the store from being created below it. It has to
    // be there before the launch, as the store may be opened from then on.
    home.writeFile(home.documents(), "a file where the documents folder should be");
    ns::LogCapture log(true);
    auto delegate = launched();
    app().simulateEnterBackground();
    app().simulateTerminate();
    EXPECT_TRUE(log.contains("Error setting up database: "));
    EXPECT_TRUE(log.contains("Save error: "));
    // The window still gets its root controller, so the interface does not depend on the store
    // opening.
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->mainViewController());
}

TEST(MyAppDelegate, LaunchMovesAPasswordLeftInTheDefaultsIntoTheKeychain) {
    TestHome home;
    ns::TestClock clock;
    // The key directory lies beside the home folder, under the same parent, and not inside it.
    sec::setKeyDirectory(std::filesystem::path(home.home()).parent_path().string() + "/keys");
    // Without a shared manager the launch has to build a new one, which then meets the password
    // written below. A manager made earlier could already have passed that step.
    MyLoginManager::setSharedInstance(nullptr);
    ns::UserDefaults::resetStandardUserDefaults();
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObjectForKey(std::string("old-clear-password"), "KEY_LOGIN_PASSWORD");
    // Writes the defaults to disk, because the checks read the file itself and not the object in
    // memory.
    defaults.synchronize();
    // Opens the file anew on each call, so the same helper shows its content before and after the
    // launch.
    auto defaultsFile = [&] {
        std::ifstream in(home.home() + "/Library/Preferences/defaults.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_NE(defaultsFile().find("old-clear-password"), std::string::npos);

    launched();
    // Nothing has asked for the login yet: the launch itself moved it.
    EXPECT_EQ(defaultsFile().find("KEY_LOGIN_PASSWORD"), std::string::npos);
    ns::Value secret;
    // Asks the keychain directly. Going through MyLoginManager could carry out the move itself and
    // hide that the launch had not done it.
    ASSERT_EQ(sec::ItemCopyMatching({{sec::Class, sec::ClassGenericPassword},
                                     {sec::AttrAccount, "KEY_LOGIN_PASSWORD"},
                                     {sec::ReturnData, true}},
                                    &secret),
              sec::StatusSuccess);
    EXPECT_EQ(secret.asData().toString(), "old-clear-password");
    // Drops the manager made during this launch, so a later test does not get one tied to this
    // home.
    MyLoginManager::setSharedInstance(nullptr);
}

TEST(MyAppDelegate, OpenURLAnswersYesForAnyAddress) {
    MyAppDelegate delegate;
    // The answer does not depend on the address: an empty one and one that is no URL are accepted
    // as well. No launch is needed for this call.
    for (const char* url : {"", "miradune://open", "not a url"})
        EXPECT_TRUE(delegate.applicationOpenURLSourceApplicationAnnotation(app(), url, "", ns::Value()))
            << url;
}

TEST(MyAppDelegate, ApplicationMainMakesTheDelegateByItsClassName) {
    TestHome home;
    ns::TestClock clock;
    // The argument vector needs writable characters, which a string object offers and a literal
    // does not. The array ends in null as main's does, and the count of 1 leaves that entry out.
    std::string a0 = "miradune";
    char* argv[] = {a0.data(), nullptr};
    std::shared_ptr<ui::ApplicationDelegate> seen;
    // The runner gets the application once the delegate is in place, keeps that delegate for the
    // checks and returns 0, which ApplicationMain passes on.
    ui::setApplicationMainRunner([&](ui::Application& application) {
        seen = application.delegate();
        return 0;
    });
    // The delegate is found through its class name as text, so the class must be known under
    // exactly the name className() gives.
    EXPECT_EQ(ui::ApplicationMain(1, argv, "", MyAppDelegate::className()), 0);
    ASSERT_TRUE(std::dynamic_pointer_cast<MyAppDelegate>(seen));
    EXPECT_EQ(MyAppDelegate::instance(), seen);
    EXPECT_EQ(app().applicationState(), ui::ApplicationStateActive);
}
