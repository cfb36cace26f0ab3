#pragma once

#include "MyPushAdapter.h"

#include <string>
#include <vector>

// Push through the backend service's messaging. Enabled when the
// application's backend identifier and API key are both set; when it is not,
// every operation does nothing. Registration results end in log lines only;
// the device token and the registration identifier show only their last
// four characters there.
class MyPushAdapterBackendLess : public MyPushAdapter {
public:
    bool pushEnabled() override;
    // Asks for badge, sound and alert (types 7); the launch options are not used.
    void registerForPushNotificationLaunchOptions(ui::Application& application,
                                                  const ns::Dictionary& launchOptions) override;
    // Registers the device with the backend messaging.
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(ui::Application& application,
                                                                     const ns::Data& deviceToken) override;

    // Subscribes to each channel, in order.
    void setPushChannels(const std::vector<std::string>& channels);
    void subscribeToPushChannel(const std::string& channel);
    void unsubscribeToPushChannel(const std::string& channel);
};
