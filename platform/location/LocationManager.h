#pragma once

#include "location/Location.h"

#include <memory>
#include <vector>

namespace cl {

enum AuthorizationStatus : int {
    AuthorizationStatusNotDetermined = 0,
    AuthorizationStatusRestricted = 1,
    AuthorizationStatusDenied = 2,
    AuthorizationStatusAuthorizedAlways = 3,
    AuthorizationStatusAuthorizedWhenInUse = 4,
};

// Every movement is reported.
constexpr LocationDistance DistanceFilterNone = -1;
constexpr LocationAccuracy LocationAccuracyBest = -1;
constexpr LocationAccuracy LocationAccuracyKilometer = 1000;

class LocationManager;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void locationManagerDidChangeAuthorizationStatus(LocationManager&, AuthorizationStatus) {}
    virtual void locationManagerDidUpdateLocations(LocationManager&,
                                                   const std::vector<std::shared_ptr<Location>>&) {}
};

// The device's location service. There is no receiver here: the positions and
// the user's answer to a permission request come from the simulate…
// operations (tests, the script verbs "location" and "location-authorization").
// Delegate calls arrive on the main run loop, later than the event that
// causes them. Main thread only.
class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    LocationManager() = default;
    ~LocationManager();
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;

    // The application's authorisation, the same for every manager; starts not determined.
    static AuthorizationStatus authorizationStatus();

    // Held weakly.
    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate);
    std::shared_ptr<LocationManagerDelegate> delegate() const { return _delegate.lock(); }
    LocationDistance distanceFilter() const { return _distanceFilter; }
    void setDistanceFilter(LocationDistance metres) { _distanceFilter = metres; }
    LocationAccuracy desiredAccuracy() const { return _desiredAccuracy; }
    void setDesiredAccuracy(LocationAccuracy metres) { _desiredAccuracy = metres; }

    // Positions reach the delegate only while updating and authorised; with a
    // distance filter, a position closer than it to the last one reported is dropped.
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return _updating; }

    // Offered from system version 8 on: always here.
    bool respondsToRequestWhenInUseAuthorization() const { return true; }
    // Asks the user once, while the status is not determined; the answer
    // comes through simulateAuthorizationStatus.
    void requestWhenInUseAuthorization();
    static bool whenInUseAuthorizationWasRequested();

    // The user changes the application's authorisation: every manager with a
    // delegate hears of it (when the status really changes).
    static void simulateAuthorizationStatus(AuthorizationStatus status);
    // The device reports positions, oldest first.
    static void simulateLocations(const std::vector<std::shared_ptr<Location>>& locations);

private:
    void track();
    void deliver(const std::vector<std::shared_ptr<Location>>& locations);

    std::weak_ptr<LocationManagerDelegate> _delegate;
    LocationDistance _distanceFilter = DistanceFilterNone;
    LocationAccuracy _desiredAccuracy = LocationAccuracyBest;
    bool _updating = false;
    std::shared_ptr<Location> _lastReported;
};

} // namespace cl
