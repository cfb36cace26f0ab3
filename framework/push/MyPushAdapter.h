#pragma once

#include "foundation/Data.h"
#include "foundation/Value.h"
#include "ui/Application.h"

// The operations of a push service: permission request, device-token
// hand-over, channel registration. This base does nothing and is always enabled.
class MyPushAdapter {
public:
    virtual ~MyPushAdapter() = default;

    virtual bool pushEnabled() { return true; }
    virtual void registerForPushNotificationLaunchOptions(ui::Application&, const ns::Dictionary&) {}
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(ui::Application&,
                                                                             const ns::Data&) {}
    virtual void registerForPushChannelNews() {}
};
