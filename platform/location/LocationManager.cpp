/*
 * Keeps one authorisation status and one list of weakly held managers for the whole process, both
 * behind a mutex. A manager enters the list when it is given a delegate or starts updating.
 * Simulated events take a snapshot of the live managers and queue one call for each on the main
 * run loop, where positions still have to pass the manager's own checks.
 */
#include "location/LocationManager.h"

#include "foundation/RunLoop.h"

#include <algorithm>
#include <mutex>

namespace cl {

namespace {

struct Service {
    std::mutex mutex;
    AuthorizationStatus status = AuthorizationStatusNotDetermined;
    bool requested = false;
    std::vector<std::weak_ptr<LocationManager>> managers;
};

Service& service() {
    // Never deleted, so code that runs during static destruction still finds it.
    static Service* s = new Service();
    return *s;
}

bool authorised(AuthorizationStatus status) {
    return status == AuthorizationStatusAuthorizedAlways || status == AuthorizationStatusAuthorizedWhenInUse;
}

std::vector<std::shared_ptr<LocationManager>> liveManagers() {
    std::lock_guard<std::mutex> lock(service().mutex);
    std::vector<std::shared_ptr<LocationManager>> live;
    auto& managers = service().managers;
    // The only place where the list shrinks; destroyed managers stay in it as expired entries
    // until the next event.
    managers.erase(std::remove_if(managers.begin(), managers.end(), [](auto& m) { return m.expired(); }),
                   managers.end());
    for (auto& m : managers)
        if (auto manager = m.lock())
            live.push_back(manager);
    return live;
}

} // namespace

LocationManager::~LocationManager() = default;

AuthorizationStatus LocationManager::authorizationStatus() {
    std::lock_guard<std::mutex> lock(service().mutex);
    return service().status;
}

void LocationManager::track() {
    auto self = weak_from_this();
    // Empty when no shared_ptr owns the manager; such a manager is not listed and hears of no
    // events.
    if (self.expired())
        return;
    std::lock_guard<std::mutex> lock(service().mutex);
    auto& managers = service().managers;
    // Two weak pointers of which neither orders before the other share one owner, so a repeated
    // call adds no second entry.
    for (auto& m : managers)
        if (!m.owner_before(self) && !self.owner_before(m))
            return;
    managers.push_back(self);
}

void LocationManager::setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) {
    _delegate = std::move(delegate);
    track();
}

void LocationManager::startUpdatingLocation() {
    _updating = true;
    track();
}

void LocationManager::stopUpdatingLocation() {
    _updating = false;
}

void LocationManager::requestWhenInUseAuthorization() {
    std::lock_guard<std::mutex> lock(service().mutex);
    if (service().status == AuthorizationStatusNotDetermined)
        service().requested = true;
}

bool LocationManager::whenInUseAuthorizationWasRequested() {
    std::lock_guard<std::mutex> lock(service().mutex);
    return service().requested;
}

void LocationManager::simulateAuthorizationStatus(AuthorizationStatus status) {
    {
        // The block releases the lock before liveManagers() takes the same mutex, which is not
        // recursive.
        std::lock_guard<std::mutex> lock(service().mutex);
        if (service().status == status)
            return;
        service().status = status;
    }
    for (auto& manager : liveManagers()) {
        std::weak_ptr<LocationManager> weak = manager;
        ns::RunLoop::mainRunLoop().perform([weak, status] {
            auto m = weak.lock();
            if (!m)
                return;
            if (auto d = m->delegate())
                d->locationManagerDidChangeAuthorizationStatus(*m, status);
        });
    }
}

void LocationManager::simulateLocations(const std::vector<std::shared_ptr<Location>>& locations) {
    for (auto& manager : liveManagers()) {
        std::weak_ptr<LocationManager> weak = manager;
        ns::RunLoop::mainRunLoop().perform([weak, locations] {
            if (auto m = weak.lock())
                m->deliver(locations);
        });
    }
}

void LocationManager::deliver(const std::vector<std::shared_ptr<Location>>& locations) {
    // Checked on delivery, not when the call was queued: a stop or a denial in between drops the
    // positions.
    if (!_updating || !authorised(authorizationStatus()))
        return;
    std::vector<std::shared_ptr<Location>> reported;
    for (auto& location : locations) {
        if (!location)
            continue;
        // Each position is compared with the last one kept, also within a batch. With a filter of
        // 100 and points at 0, 60 and 120 m along a line, 0 and 120 are reported.
        if (_distanceFilter > 0 && _lastReported &&
            location->distanceFromLocation(*_lastReported) < _distanceFilter)
            continue;
        reported.push_back(location);
        _lastReported = location;
    }
    auto d = delegate();
    if (d && !reported.empty())
        d->locationManagerDidUpdateLocations(*this, reported);
}

} // namespace cl
