/*
 * Holds a position in degrees with its accuracy and time, set on construction and afterwards read
 * through const accessors.
 */
#pragma once

#include "foundation/Date.h"

namespace cl {

using LocationDegrees = double;
using LocationDistance = double;
using LocationAccuracy = double;

struct LocationCoordinate2D {
    LocationDegrees latitude = 0;
    LocationDegrees longitude = 0;
};

// One reported position: where, how exactly (metres) and when.
class Location {
public:
    Location(LocationCoordinate2D coordinate, LocationAccuracy horizontalAccuracy, ns::Date timestamp);

    // The reference is valid only as long as this object; copy the coordinate to keep it longer.
    const LocationCoordinate2D& coordinate() const { return _coordinate; }
    LocationAccuracy horizontalAccuracy() const { return _horizontalAccuracy; }
    const ns::Date& timestamp() const { return _timestamp; }
    // Great-circle distance in metres.
    LocationDistance distanceFromLocation(const Location& other) const;

private:
    LocationCoordinate2D _coordinate;
    LocationAccuracy _horizontalAccuracy;
    ns::Date _timestamp;
};

} // namespace cl
