#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string>

namespace ns {

// A time zone, by its identifier ("UTC", "Europe/Rome") or a fixed offset.
class TimeZone {
public:
    // Nothing for a name that is no known time zone.
    static std::optional<TimeZone> timeZoneWithName(const std::string& name);
    // "UTC", "GMT", "CET", "EST", ...; nothing when unknown.
    static std::optional<TimeZone> timeZoneWithAbbreviation(const std::string& abbreviation);
    // A fixed offset; named "GMT+0100" ("GMT" for 0).
    static TimeZone timeZoneForSecondsFromGMT(int seconds);
    // The zone set with setDefaultTimeZone, else the system's (TZ, /etc/localtime).
    static TimeZone defaultTimeZone();
    static void setDefaultTimeZone(const TimeZone& zone);
    // Forgets a zone set with setDefaultTimeZone.
    static void resetDefaultTimeZone();

    const std::string& name() const { return name_; }
    int secondsFromGMTForDate(const Date& date) const;
    int secondsFromGMT() const { return secondsFromGMTForDate(Date()); }

    // The zone's identifier as the date library knows it ("GMT+01:00" for fixed offsets).
    const std::string& identifier() const { return id_; }

    friend bool operator==(const TimeZone& a, const TimeZone& b) { return a.id_ == b.id_; }

private:
    TimeZone(std::string name, std::string id) : name_(std::move(name)), id_(std::move(id)) {}
    std::string name_;
    std::string id_;
};

} // namespace ns
