#pragma once

#include "location/LocationManager.h"

#include <memory>

// Wraps the platform's location manager: keeps the last known location and
// broadcasts "EVENT_LOCATION_FOUND_LOCATION" and
// "EVENT_LOCATION_PERMISSION_CHANGED". Location updates start when it is
// created and run for the life of the process. Main thread only.
class MyLocationManager : public cl::LocationManagerDelegate,
                          public std::enable_shared_from_this<MyLocationManager> {
public:
    static std::shared_ptr<MyLocationManager> instance();
    // For tests: the next instance() makes a fresh one, as in a new process.
    static void resetInstance();

    // Sets up the platform manager, asks for permission when it may, starts updates.
    void initialize();
    // Location use is authorised (always or when in use).
    bool permissionEnabled() const;
    // The status is neither restricted nor denied.
    bool canAskPermission() const;
    void askPermission();
    // The last location reported, or none.
    std::shared_ptr<cl::Location> getLocation() const { return lastLocation; }

    void locationManagerDidChangeAuthorizationStatus(cl::LocationManager& manager,
                                                     cl::AuthorizationStatus status) override;
    void
    locationManagerDidUpdateLocations(cl::LocationManager& manager,
                                      const std::vector<std::shared_ptr<cl::Location>>& locations) override;

    const std::shared_ptr<cl::LocationManager>& locationManager() const { return _locationManager; }

    std::shared_ptr<cl::Location> lastLocation;

private:
    std::shared_ptr<cl::LocationManager> _locationManager;
};
