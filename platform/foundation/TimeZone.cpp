/*
 * Describes zones by a display name and an ICU id, and opens the ICU zone from the id whenever a
 * name is checked or an offset is needed. The default is the explicitly set zone, shared by all
 * threads under a mutex, else the host's, else UTC.
 */
#include "foundation/TimeZone.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace ns {

namespace {

std::mutex& zoneMutex() {
    static std::mutex m;
    return m;
}

std::optional<TimeZone>& explicitDefault() {
    static std::optional<TimeZone> zone;
    return zone;
}

// ICU answers an unknown id with a special "unknown" zone rather than null, so the comparison is
// what refuses misspelt names. The caller owns the result.
std::unique_ptr<icu::TimeZone> openZone(const std::string& id) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    if (!zone || *zone == icu::TimeZone::getUnknown())
        return nullptr;
    return zone;
}

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

} // namespace

std::optional<TimeZone> TimeZone::timeZoneWithName(const std::string& name) {
    if (name.empty())
        return std::nullopt;
    auto zone = openZone(name);
    if (!zone)
        return std::nullopt;
    return TimeZone(name, name);
}

// Matches exact capitals only. Summer and winter abbreviations give the same regional zone, so the
// offset follows the date, not the abbreviation: "EST" answers -14400 for a day in July.
std::optional<TimeZone> TimeZone::timeZoneWithAbbreviation(const std::string& abbreviation) {
    static const std::map<std::string, std::string> known = {
        {"UTC", "UTC"},
        {"GMT", "GMT"},
        {"CET", "Europe/Paris"},
        {"CEST", "Europe/Paris"},
        {"BST", "Europe/London"},
        {"EST", "America/New_York"},
        {"EDT", "America/New_York"},
        {"CST", "America/Chicago"},
        {"CDT", "America/Chicago"},
        {"MST", "America/Denver"},
        {"MDT", "America/Denver"},
        {"PST", "America/Los_Angeles"},
        {"PDT", "America/Los_Angeles"},
        {"JST", "Asia/Tokyo"},
    };
    auto it = known.find(abbreviation);
    if (it == known.end())
        return std::nullopt;
    return timeZoneWithName(it->second);
}

TimeZone TimeZone::timeZoneForSecondsFromGMT(int seconds) {
    if (seconds == 0)
        return TimeZone("GMT", "GMT");
    int magnitude = seconds < 0 ? -seconds : seconds;
    char sign = seconds < 0 ? '-' : '+';
    // Split from the magnitude, so the sign is written once: -12600 gives 3 and 30, hence the name
    // "GMT-0330" and the id "GMT-03:30". Odd seconds go into the id alone: 3601 is named
    // "GMT+0100" with the id "GMT+01:00:01".
    int h = magnitude / 3600, m = magnitude / 60 % 60, s = magnitude % 60;
    char name[32], id[32];
    std::snprintf(name, sizeof name, "GMT%c%02d%02d", sign, h, m);
    if (s)
        std::snprintf(id, sizeof id, "GMT%c%02d:%02d:%02d", sign, h, m, s);
    else
        std::snprintf(id, sizeof id, "GMT%c%02d:%02d", sign, h, m);
    return TimeZone(name, id);
}

TimeZone TimeZone::defaultTimeZone() {
    {
        std::lock_guard<std::mutex> lock(zoneMutex());
        if (explicitDefault())
            return *explicitDefault();
    }
    // Asked anew on each call, outside the lock, which guards only the explicit zone.
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString hostID;
    std::string id = host ? utf8(host->getID(hostID)) : "UTC";
    // The host's id must open again by name, since later offset queries have nothing else to go
    // by.
    if (id.empty() || !openZone(id))
        id = "UTC";
    return TimeZone(id, id);
}

void TimeZone::setDefaultTimeZone(const TimeZone& zone) {
    std::lock_guard<std::mutex> lock(zoneMutex());
    explicitDefault() = zone;
}

void TimeZone::resetDefaultTimeZone() {
    std::lock_guard<std::mutex> lock(zoneMutex());
    explicitDefault().reset();
}

int TimeZone::secondsFromGMTForDate(const Date& date) const {
    auto zone = openZone(id_);
    if (!zone)
        return 0;
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // ICU takes and returns milliseconds; false says the date is in UTC, not local time. New York
    // in summer gives -18000000 and 3600000, hence -14400 seconds. On failure the answer is 0, the
    // same as for GMT.
    zone->getOffset(date.timeIntervalSince1970() * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status))
        return 0;
    return (raw + dst) / 1000;
}

} // namespace ns
