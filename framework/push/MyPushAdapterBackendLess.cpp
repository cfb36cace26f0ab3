/*
 * Connects the application's push registration to the backend's messaging service. Registration
 * takes two steps: registerForPushNotificationLaunchOptions asks the system for permission and a
 * device token, and the token then comes back through
 * applicationDidRegisterForRemoteNotificationsWithDeviceToken, which hands it to the backend.
 * Channel calls go straight to the messaging service. The class keeps no state, and each operation
 * asks pushEnabled first.
 */
#include "MyPushAdapterBackendLess.h"

#include "backend/Client.h"
#include "backend/Settings.h"
#include "foundation/Log.h"

#include <exception>

namespace {

constexpr ui::UserNotificationType badgeSoundAlert =
    ui::UserNotificationTypeBadge | ui::UserNotificationTypeSound | ui::UserNotificationTypeAlert;

// A token or identifier in a log line: its last four characters only.
std::string shortened(const std::string& value) {
    // "abcdefgh" becomes "efgh"; a value of four characters or fewer comes back whole.
    return value.size() <= 4 ? value : value.substr(value.size() - 4);
}

// Shared by the fault callback and the exception handler, so both kinds of failure leave the same
// log line.
void logFault(const std::string& fault) {
    ns::Log(
        "application:didRegisterForRemoteNotificationsWithDeviceToken: -> registerDeviceToken: FAULT = %@",
        fault);
}

} // namespace

bool MyPushAdapterBackendLess::pushEnabled() {
    // Read anew on each call, so a later change of the settings counts from the next operation on.
    backend::Settings settings = backend::Settings::currentSettings();
    return !settings.applicationId.empty() && !settings.apiKey.empty();
}

void MyPushAdapterBackendLess::registerForPushNotificationLaunchOptions(ui::Application& application,
                                                                        const ns::Dictionary&) {
    if (!pushEnabled())
        return;
    // Systems with the newer interface need two calls, one for the alert types and one for the
    // token; the older one takes both in a single call.
    if (application.respondsToRegisterUserNotificationSettings()) {
        application.registerUserNotificationSettings(badgeSoundAlert);
        application.registerForRemoteNotifications();
    } else {
        application.registerForRemoteNotificationTypes(badgeSoundAlert);
    }
}

void MyPushAdapterBackendLess::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    ui::Application&, const ns::Data& deviceToken) {
    if (!pushEnabled())
        return;
    auto& messaging = backend::Client::sharedInstance().messagingService();
    ns::Log("application:didRegisterForRemoteNotificationsWithDeviceToken: ->  deviceToken = %@",
            shortened(messaging.deviceTokenAsString(deviceToken)));
    // A call that throws is logged like a fault, so a failed registration does not disturb the
    // launch.
    try {
        messaging.registerDeviceTokenResponseError(
            deviceToken,
            [](const std::string& deviceRegistrationId) {
                ns::Log(
                    "application:didRegisterForRemoteNotificationsWithDeviceToken: -> registerDeviceToken: "
                    "deviceRegistrationId = %@",
                    shortened(deviceRegistrationId));
            },
            [](const std::shared_ptr<backend::Fault>& fault) {
                logFault(fault ? fault->description() : "(null)");
            });
    } catch (const std::exception& exception) {
        logFault(exception.what());
    }
}

void MyPushAdapterBackendLess::setPushChannels(const std::vector<std::string>& channels) {
    if (!pushEnabled())
        return;
    // Only adds subscriptions: channels absent from the list are not unsubscribed, and an empty
    // list changes nothing.
    for (const auto& channel : channels)
        subscribeToPushChannel(channel);
}

void MyPushAdapterBackendLess::subscribeToPushChannel(const std::string& channel) {
    if (!pushEnabled())
        return;
    backend::Client::sharedInstance().messagingService().subscribe(channel);
}

void MyPushAdapterBackendLess::unsubscribeToPushChannel(const std::string& channel) {
    if (!pushEnabled())
        return;
    backend::Client::sharedInstance().messagingService().unsubscribe(channel);
}
