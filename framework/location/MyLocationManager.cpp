/*
 * Turns the platform's location callbacks into one stored location and two notifications. The
 * notifications carry no object, so observers read the location or the permission back from the
 * shared instance. That instance is created and initialized together on first use; afterwards the
 * platform drives it through the two delegate methods.
 */
#include "MyLocationManager.h"

#include "foundation/SharedInstance.h"

#include "foundation/NotificationCenter.h"

namespace {

void post(const char* name) {
    ns::NotificationCenter::defaultCenter().postNotificationNameObject(name, nullptr);
}

} // namespace

std::shared_ptr<MyLocationManager> MyLocationManager::instance() {
    return ns::SharedInstance<MyLocationManager>::shared().get([] {
        auto manager = std::make_shared<MyLocationManager>();
        // Must follow make_shared: weak_from_this() in initialize() gives an empty pointer until a
        // shared_ptr owns the object, so the same call from a constructor would set no delegate.
        manager->initialize();
        return manager;
    });
}

void MyLocationManager::resetInstance() {
    ns::SharedInstance<MyLocationManager>::shared().reset();
}

void MyLocationManager::initialize() {
    _locationManager = std::make_shared<cl::LocationManager>();
    _locationManager->setDelegate(weak_from_this());
    _locationManager->setDistanceFilter(cl::DistanceFilterNone);
    _locationManager->setDesiredAccuracy(cl::LocationAccuracyBest);
    if (canAskPermission())
        askPermission();
    _locationManager->startUpdatingLocation();
}

// An undecided status counts as no permission here, yet canAskPermission() accepts it, because the
// user can still be asked.
bool MyLocationManager::permissionEnabled() const {
    auto status = cl::LocationManager::authorizationStatus();
    return status != cl::AuthorizationStatusNotDetermined && status != cl::AuthorizationStatusRestricted &&
           status != cl::AuthorizationStatusDenied;
}

bool MyLocationManager::canAskPermission() const {
    auto status = cl::LocationManager::authorizationStatus();
    return status != cl::AuthorizationStatusRestricted && status != cl::AuthorizationStatusDenied;
}

void MyLocationManager::askPermission() {
    if (_locationManager && _locationManager->respondsToRequestWhenInUseAuthorization())
        _locationManager->requestWhenInUseAuthorization();
}

void MyLocationManager::locationManagerDidChangeAuthorizationStatus(cl::LocationManager&,
                                                                    cl::AuthorizationStatus status) {
    if (status == cl::AuthorizationStatusRestricted || status == cl::AuthorizationStatusDenied) {
        // Cleared before posting, so an observer that reacts by calling getLocation() gets null
        // rather than a place found under the old permission.
        lastLocation.reset();
        post("EVENT_LOCATION_FOUND_LOCATION");
    }
    post("EVENT_LOCATION_PERMISSION_CHANGED");
}

void MyLocationManager::locationManagerDidUpdateLocations(
    cl::LocationManager&, const std::vector<std::shared_ptr<cl::Location>>& locations) {
    if (locations.empty())
        return;
    // The platform lists locations oldest first, so the last is the newest. An empty list keeps
    // the earlier location and posts nothing.
    lastLocation = locations.back();
    post("EVENT_LOCATION_FOUND_LOCATION");
}
