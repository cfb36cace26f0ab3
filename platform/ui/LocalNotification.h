#pragma once
// A notification the application schedules for a time; the schedule is kept in order of
// scheduling and can be read back (the platform shows them when they fall due).

#include "foundation/Date.h"
#include "foundation/TimeZone.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class LocalNotification {
public:
    std::optional<ns::Date> fireDate;
    std::string alertTitle;
    std::string alertBody;
    std::optional<ns::TimeZone> timeZone;

    static void scheduleLocalNotification(const std::shared_ptr<LocalNotification>& notification);
    static std::vector<std::shared_ptr<LocalNotification>> scheduledLocalNotifications();
    static void cancelAllLocalNotifications();
};

} // namespace ui
