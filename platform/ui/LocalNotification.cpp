/*
 * Keeps one process-wide list of scheduled notifications, in scheduling order, which is touched
 * only under its mutex.
 */
#include "ui/LocalNotification.h"

#include <mutex>

namespace ui {

namespace {

struct Schedule {
    std::mutex mutex;
    std::vector<std::shared_ptr<LocalNotification>> notifications;
};

Schedule& schedule() {
    static Schedule s;
    return s;
}

} // namespace

void LocalNotification::scheduleLocalNotification(const std::shared_ptr<LocalNotification>& notification) {
    // A null pointer is dropped here, so readers of the list never meet one.
    if (!notification)
        return;
    std::lock_guard lock(schedule().mutex);
    schedule().notifications.push_back(notification);
}

std::vector<std::shared_ptr<LocalNotification>> LocalNotification::scheduledLocalNotifications() {
    std::lock_guard lock(schedule().mutex);
    // The list is copied under the lock, so callers can iterate it freely, but the notifications
    // in it are shared.
    return schedule().notifications;
}

void LocalNotification::cancelAllLocalNotifications() {
    std::lock_guard lock(schedule().mutex);
    schedule().notifications.clear();
}

} // namespace ui
