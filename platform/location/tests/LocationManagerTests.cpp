/*
 * Exercises the location manager through its simulated events. Each test hooks a recording
 * delegate to a manager, triggers events, lets the main run loop deliver them with turn(), and
 * then looks at what was recorded. The fixture puts the shared status back first, so the tests do
 * not depend on their order.
 */
#include "foundation/RunLoop.h"
#include "location/LocationManager.h"

#include <gtest/gtest.h>

namespace {

// Stores one entry per call, so updates.size() counts deliveries and updates[i].size() the
// positions in one of them.
class RecordingDelegate : public cl::LocationManagerDelegate {
public:
    void locationManagerDidChangeAuthorizationStatus(cl::LocationManager&,
                                                     cl::AuthorizationStatus s) override {
        statuses.push_back(s);
    }
    void locationManagerDidUpdateLocations(cl::LocationManager&,
                                           const std::vector<std::shared_ptr<cl::Location>>& l) override {
        updates.push_back(l);
    }
    std::vector<cl::AuthorizationStatus> statuses;
    std::vector<std::vector<std::shared_ptr<cl::Location>>> updates;
};

// The accuracy of 5 is arbitrary: delivery does not look at it.
std::shared_ptr<cl::Location> at(double latitude, double longitude) {
    return std::make_shared<cl::Location>(cl::LocationCoordinate2D{latitude, longitude}, 5, ns::Date());
}

void turn() {
    ns::RunLoop::mainRunLoop().runUntilIdle();
}

// The authorisation is the application's, shared by every test of the
// program: each test starts from "not determined", whatever ran before it.
class LocationManager : public ::testing::Test {
protected:
    LocationManager() {
        cl::LocationManager::simulateAuthorizationStatus(cl::AuthorizationStatusNotDetermined);
        // Delivers what is still queued now, so that it cannot show up in the middle of the test.
        turn();
    }
};

} // namespace

TEST_F(LocationManager, AuthorisationChangesReachEveryDelegateLaterAndOnlyWhenTheyChange) {
    auto manager = std::make_shared<cl::LocationManager>();
    auto delegate = std::make_shared<RecordingDelegate>();
    manager->setDelegate(delegate);
    EXPECT_EQ(cl::LocationManager::authorizationStatus(), cl::AuthorizationStatusNotDetermined);

    manager->requestWhenInUseAuthorization();
    EXPECT_TRUE(cl::LocationManager::whenInUseAuthorizationWasRequested());
    cl::LocationManager::simulateAuthorizationStatus(cl::AuthorizationStatusAuthorizedWhenInUse);
    EXPECT_TRUE(delegate->statuses.empty()); // on the run loop, not inside the call
    turn();
    // The status is already this one, so the call returns early and queues nothing; only the
    // denial adds a second entry.
    cl::LocationManager::simulateAuthorizationStatus(cl::AuthorizationStatusAuthorizedWhenInUse);
    cl::LocationManager::simulateAuthorizationStatus(cl::AuthorizationStatusDenied);
    turn();
    EXPECT_EQ(delegate->statuses,
              (std::vector<cl::AuthorizationStatus>{cl::AuthorizationStatusAuthorizedWhenInUse,
                                                    cl::AuthorizationStatusDenied}));
    EXPECT_EQ(cl::LocationManager::authorizationStatus(), cl::AuthorizationStatusDenied);

    // A manager gone before its call arrives is not reached.
    cl::LocationManager::simulateAuthorizationStatus(cl::AuthorizationStatusAuthorizedAlways);
    // The queued call holds the manager weakly, so this destroys it. The delegate lives on and
    // would have recorded a third status.
    manager.reset();
    turn();
    EXPECT_EQ(delegate->statuses.size(), 2u);
}

TEST_F(LocationManager, PositionsArriveOnlyWhileUpdatingAndAuthorisedThroughTheDistanceFilter) {
    auto manager = std::make_shared<cl::LocationManager>();
    auto delegate = std::make_shared<RecordingDelegate>();
    manager->setDelegate(delegate);
    EXPECT_EQ(manager->distanceFilter(), cl::DistanceFilterNone);
    EXPECT_EQ(manager->desiredAccuracy(), cl::LocationAccuracyBest);

    // Neither updating nor authorised at this point; the next attempt lacks only the
    // authorisation.
    cl::LocationManager::simulateLocations({at(45.46, 9.19)});
    turn();
    manager->startUpdatingLocation();
    cl::LocationManager::simulateLocations({at(45.46, 9.19)}); // not authorised yet
    turn();
    EXPECT_TRUE(delegate->updates.empty());

    cl::LocationManager::simulateAuthorizationStatus(cl::AuthorizationStatusAuthorizedAlways);
    // No turn is needed after the change of status: deliver() reads the current one when it runs.
    cl::LocationManager::simulateLocations({at(45.46, 9.19), at(45.47, 9.19), at(45.48, 9.19)});
    turn();
    ASSERT_EQ(delegate->updates.size(), 1u);
    // One simulated batch makes one delegate call. The default filter of -1 is not above 0, so no
    // distance is measured.
    EXPECT_EQ(delegate->updates[0].size(), 3u);

    // About 11 m apart: a 100 m filter keeps only the first and the far one.
    manager->setDistanceFilter(100);
    // The filter measures from 45.48, the last position reported by the previous batch: 45.4801 is
    // dropped and 45.49 passes.
    cl::LocationManager::simulateLocations({at(45.4801, 9.19), at(45.49, 9.19)});
    turn();
    ASSERT_EQ(delegate->updates.size(), 2u);
    ASSERT_EQ(delegate->updates[1].size(), 1u);
    EXPECT_DOUBLE_EQ(delegate->updates[1][0]->coordinate().latitude, 45.49);
    // 0.01 degrees of latitude is 6371000 * 0.01 * pi / 180, about 1112 m.
    EXPECT_NEAR(at(45.48, 9.19)->distanceFromLocation(*at(45.49, 9.19)), 1112, 2);

    manager->stopUpdatingLocation();
    // Authorised and far beyond the filter, so only the stop holds this one back.
    cl::LocationManager::simulateLocations({at(46, 9)});
    turn();
    EXPECT_EQ(delegate->updates.size(), 2u);
}
