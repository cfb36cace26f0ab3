/*
 * Registers the device for push messages and subscribes it to channels by name. Registration runs
 * on a global queue and stores the identifier it is answered; channel calls need that identifier
 * and block their thread until the service answers. The stored identifier is the state the two
 * share, read and written under its mutex.
 */
#include "backend/MessagingService.h"

#include "backend/Client.h"
#include "backend/ServiceCall.h"
#include "foundation/DispatchQueue.h"
#include "net/URL.h"

#include <stdexcept>

namespace backend {

std::string MessagingService::deviceTokenAsString(const ns::Data& deviceToken) {
    return ns::hexString(deviceToken.bytes(), deviceToken.length());
}

void MessagingService::registerDeviceTokenResponseError(const ns::Data& deviceToken,
                                                        RegistrationHandler response, FaultHandler fault) {
    if (deviceToken.length() == 0)
        throw std::invalid_argument("registerDeviceToken: the device token is empty");
    Client::Credentials credentials = Client::sharedInstance().credentials();
    // The common end of the failed and the sent registration. It holds the shared registration
    // record instead of this object, so an answer that arrives late still has a valid place to
    // write to.
    auto finish = [registration = _registration](ServiceCall::Answer answer, RegistrationHandler response,
                                                 FaultHandler fault) {
        std::string identifier;
        if (!answer.fault) {
            const ns::Value& id = answer.body["registrationId"];
            // An identifier that is missing, empty or not a string turns a successful answer into
            // a fault, so an unusable one is not stored.
            if (id.isString() && !id.asString().empty())
                identifier = id.asString();
            else
                answer.fault =
                    std::make_shared<Fault>("The backend's answer holds no registration identifier.");
        }
        // Stored before the handler is queued, so a handler that subscribes at once finds the
        // registration. A failed attempt leaves an earlier identifier in place.
        if (!answer.fault) {
            std::lock_guard<std::mutex> lock(registration->mutex);
            registration->deviceRegistrationId = identifier;
        }
        ns::DispatchQueue::main().async([answer = std::move(answer), identifier,
                                         response = std::move(response), fault = std::move(fault)] {
            if (answer.fault) {
                if (fault)
                    fault(answer.fault);
            } else if (response) {
                response(identifier);
            }
        });
    };
    std::shared_ptr<Fault> addressFault;
    auto address = ServiceCall::address(credentials, "/api/messaging/registrations", &addressFault);
    if (!address) {
        // Even this early failure reaches the handler through the main queue, as a late one does.
        finish({{}, addressFault}, std::move(response), std::move(fault));
        return;
    }
    auto request = ServiceCall::request(
        credentials, *address, ns::Value(ns::Dictionary{{"deviceToken", deviceTokenAsString(deviceToken)}}));
    ns::DispatchQueue::global().async(
        [request, finish, response = std::move(response), fault = std::move(fault)]() mutable {
            finish(ServiceCall::send(request), std::move(response), std::move(fault));
        });
}

std::optional<std::string> MessagingService::deviceRegistrationId() const {
    std::lock_guard<std::mutex> lock(_registration->mutex);
    return _registration->deviceRegistrationId;
}

bool MessagingService::channelCall(const std::string& channelName, const std::string& action,
                                   std::shared_ptr<Fault>* fault) {
    // Takes a copy and lets go of the lock, so the mutex is not held during the blocking call
    // below.
    auto registration = deviceRegistrationId();
    auto failed = [fault](std::shared_ptr<Fault> why) {
        if (fault)
            *fault = std::move(why);
        return false;
    };
    if (!registration)
        return failed(std::make_shared<Fault>("The device is not registered for push notifications."));
    Client::Credentials credentials = Client::sharedInstance().credentials();
    std::shared_ptr<Fault> addressFault;
    // The name is percent-encoded because it becomes part of the path; the action is one of the
    // two fixed words passed below.
    auto address = ServiceCall::address(
        credentials, "/api/messaging/" + net::URL::stringByAddingPercentEncoding(channelName) + "/" + action,
        &addressFault);
    if (!address)
        return failed(addressFault);
    auto answer = ServiceCall::send(ServiceCall::request(
        credentials, *address, ns::Value(ns::Dictionary{{"registrationId", *registration}})));
    if (answer.fault)
        return failed(answer.fault);
    // On success *fault is left as it was, so callers go by the result and not by the fault.
    return true;
}

std::shared_ptr<Subscription> MessagingService::subscribe(const std::string& channelName,
                                                          std::shared_ptr<Fault>* fault) {
    if (!channelCall(channelName, "subscribe", fault))
        return nullptr;
    return std::make_shared<Subscription>(channelName);
}

bool MessagingService::unsubscribe(const std::string& channelName, std::shared_ptr<Fault>* fault) {
    return channelCall(channelName, "unsubscribe", fault);
}

} // namespace backend
