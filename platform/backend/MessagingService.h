#pragma once

#include "backend/Fault.h"
#include "foundation/Data.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace backend {

// A device's subscription to one channel of the service's messaging.
class Subscription {
public:
    explicit Subscription(std::string channelName) : _channelName(std::move(channelName)) {}
    const std::string& channelName() const { return _channelName; }

private:
    std::string _channelName;
};

// The service's push messaging: the device registers its push token and is
// answered a registration identifier; the registered device subscribes to
// channels by name and cancels them (wire protocol: docs/backend-protocol.md).
class MessagingService {
public:
    using RegistrationHandler = std::function<void(const std::string& deviceRegistrationId)>;
    using FaultHandler = std::function<void(const std::shared_ptr<Fault>& fault)>;

    // The token's text form: its bytes in lower-case hexadecimal.
    static std::string deviceTokenAsString(const ns::Data& deviceToken);

    // Registers the device and returns at once; later exactly one handler is
    // called, on the main queue. Raises std::invalid_argument for an empty
    // token, as the service's client raises for a call it cannot make.
    void registerDeviceTokenResponseError(const ns::Data& deviceToken, RegistrationHandler response,
                                          FaultHandler fault);
    // The identifier of the last registration that succeeded.
    std::optional<std::string> deviceRegistrationId() const;

    // Subscribes the registered device to the channel and waits for the
    // answer: the subscription, or nothing with the fault (no registration
    // yet, a name the service refuses, a transport failure). Blocks the calling thread.
    std::shared_ptr<Subscription> subscribe(const std::string& channelName,
                                            std::shared_ptr<Fault>* fault = nullptr);
    // Cancels the device's subscription to the channel; false with the fault when that fails.
    bool unsubscribe(const std::string& channelName, std::shared_ptr<Fault>* fault = nullptr);

private:
    bool channelCall(const std::string& channelName, const std::string& action,
                     std::shared_ptr<Fault>* fault);

    // Shared with registrations in flight, which may end after the service is gone.
    struct Registration {
        std::mutex mutex;
        std::optional<std::string> deviceRegistrationId;
    };
    std::shared_ptr<Registration> _registration = std::make_shared<Registration>();
};

} // namespace backend
