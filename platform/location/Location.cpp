/*
 * Builds a position and measures the distance between two of them with the haversine formula on a
 * spherical Earth.
 */
#include "location/Location.h"

#include <algorithm>
#include <cmath>

namespace cl {

Location::Location(LocationCoordinate2D coordinate, LocationAccuracy horizontalAccuracy, ns::Date timestamp)
    : _coordinate(coordinate), _horizontalAccuracy(horizontalAccuracy), _timestamp(timestamp) {}

LocationDistance Location::distanceFromLocation(const Location& other) const {
    constexpr double earthRadius = 6371000.0;
    constexpr double radians = M_PI / 180.0;
    double lat1 = _coordinate.latitude * radians, lat2 = other._coordinate.latitude * radians;
    double dLat = lat2 - lat1;
    double dLon = (other._coordinate.longitude - _coordinate.longitude) * radians;
    double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push the root slightly above 1 for nearly opposite points, where asin would
    // give NaN, so it is capped.
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace cl
