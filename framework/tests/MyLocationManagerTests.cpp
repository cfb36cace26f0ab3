// The location manager's permission checks, its last location and its two events.
#include "TestHome.h"

#include "MyLocationManager.h"

#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "ui/ScriptRunner.h"

namespace {

class LocationTest : public ::testing::Test {
protected:
    LocationTest() {
        // The authorisation outlives a test: each starts from "not determined".
        cl::LocationManager::simulateAuthorizationStatus(cl::AuthorizationStatusNotDetermined);
        // The change of status is delivered through the run loop. Draining it before the observers
        // are added keeps the reset itself out of the events list.
        ns::RunLoop::mainRunLoop().runUntilIdle();
        for (const char* name : {"EVENT_LOCATION_FOUND_LOCATION", "EVENT_LOCATION_PERMISSION_CHANGED"})
            observers.push_back(
                ns::NotificationCenter::defaultCenter().addObserverForNameObjectQueueUsingBlock(
                    name, nullptr, nullptr, [this](const ns::Notification& n) { events.push_back(n.name); }));
    }
    // The blocks hold a plain pointer to this fixture, so they must be unregistered before the
    // fixture and its events list are gone.
    ~LocationTest() override {
        for (auto& o : observers)
            ns::NotificationCenter::defaultCenter().removeObserver(o);
    }
    // A script step, as automation runs it.
    void step(const std::string& line) {
        // A new runner is made for every step, but they share the fixture's clock, so time carries
        // on from one step to the next.
        ui::ScriptOptions options;
        options.clock = &clock;
        ui::ScriptRunner runner(options);
        ASSERT_TRUE(runner.runCommand(line)) << line << ": " << runner.error();
    }
    static std::shared_ptr<cl::Location> at(double latitude, double longitude) {
        return std::make_shared<cl::Location>(cl::LocationCoordinate2D{latitude, longitude}, 5, ns::Date());
    }

    ns::TestClock clock;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<ns::ObserverToken>> observers;
};

} // namespace

TEST_F(LocationTest, CreationAsksForWhenInUseAndSetsUpTheManager) {
    // Not determined means not enabled, yet the question may still be put to the user. This pair
    // of answers is what separates it from a denial.
    EXPECT_FALSE(MyLocationManager::instance()->permissionEnabled()); // not determined
    EXPECT_TRUE(MyLocationManager::instance()->canAskPermission());
    EXPECT_TRUE(cl::LocationManager::whenInUseAuthorizationWasRequested());
    auto& platform = *MyLocationManager::instance()->locationManager();
    EXPECT_EQ(platform.distanceFilter(), cl::DistanceFilterNone);
    EXPECT_EQ(platform.desiredAccuracy(), cl::LocationAccuracyBest);
    EXPECT_TRUE(platform.isUpdatingLocation());
    EXPECT_FALSE(MyLocationManager::instance()->getLocation());
}

TEST_F(LocationTest, PermissionChecksFollowTheStatus) {
    // One manager lives through the whole table, so its answers have to follow the present status
    // and not the one it was created under.
    MyLocationManager manager;
    // The two answers part in one row only: "not-determined" is not enabled but can ask.
    // Restricted and denied give false twice, the two authorised states true twice.
    struct Case {
        const char* status;
        bool enabled, canAsk;
    } cases[] = {{"not-determined", false, true},
                 {"restricted", false, false},
                 {"denied", false, false},
                 {"always", true, true},
                 {"when-in-use", true, true}};
    for (const auto& c : cases) {
        step(std::string("location-authorization ") + c.status);
        EXPECT_EQ(manager.permissionEnabled(), c.enabled) << c.status;
        EXPECT_EQ(manager.canAskPermission(), c.canAsk) << c.status;
    }
}

TEST_F(LocationTest, ScriptedPositionsKeepTheLastAndDenialClearsItBeforeThePermissionEvent) {
    auto manager = MyLocationManager::instance();
    step("location-authorization when-in-use");
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_LOCATION_PERMISSION_CHANGED"}));
    // The list is emptied between steps so that each comparison covers the events of one step
    // alone.
    events.clear();

    // One step with several positions posts a single event, and the location kept is the last of
    // them, latitude 45.48.
    step("location 45.46,9.19 45.47,9.20 10 45.48,9.21");
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_LOCATION_FOUND_LOCATION"}));
    ASSERT_TRUE(manager->getLocation());
    EXPECT_DOUBLE_EQ(manager->getLocation()->coordinate().latitude, 45.48);

    // Authorised another way: only the permission event, the location stays.
    events.clear();
    step("location-authorization always");
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_LOCATION_PERMISSION_CHANGED"}));
    EXPECT_TRUE(manager->getLocation());

    events.clear();
    step("location-authorization denied");
    EXPECT_FALSE(manager->getLocation());
    // Losing the permission also posts the location event, and posts it first. A listener of that
    // event must therefore expect getLocation() to be null.
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_LOCATION_FOUND_LOCATION",
                                                "EVENT_LOCATION_PERMISSION_CHANGED"}));

    // While denied, positions do not arrive; an empty list changes nothing.
    events.clear();
    step("location 46,9");
    // The callback is called directly here because a script step cannot deliver an empty list.
    // With no last element to take, it must neither post nor store.
    manager->locationManagerDidUpdateLocations(*manager->locationManager(), {});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(manager->getLocation());
}

TEST_F(LocationTest, BadLocationStepsStopTheScript) {
    ui::ScriptOptions options;
    options.clock = &clock;
    ui::ScriptRunner runner(options);
    // The bad lines are: no position, a lone number, a latitude beyond 90, a negative trailing
    // number, a wrong separator and an unknown status word. Each is refused by the step itself,
    // whatever the permission.
    for (const char* line : {"location", "location 45.4", "location 91,0", "location 45,9 -1",
                             "location 45;9", "location-authorization sometimes"})
        EXPECT_FALSE(runner.runCommand(line)) << line;
}
