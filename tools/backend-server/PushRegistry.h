#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace backendserver {

// The devices registered for push messages and their channel subscriptions,
// in memory until the server stops. Thread-safe.
class PushRegistry {
public:
    // At most `maximumDevices` devices, each with at most kMaxChannels
    // subscriptions, so that clients cannot make the registry grow without end.
    explicit PushRegistry(std::size_t maximumDevices = 10000);

    static constexpr std::size_t kMaxChannels = 100;

    // The registration identifier of the token (lower-case hexadecimal, 2 to
    // 512 digits, even): a new one the first time, the same one afterwards.
    // Throws Fault 400 for a token of another form, 507 for a new token
    // when the registry is full.
    std::string registerDevice(const std::string& deviceToken);
    // Throws Fault 400 for a channel name outside [A-Za-z0-9_-]{1,64}, 404
    // for an unknown registration, 507 for a new channel of a device that
    // has kMaxChannels. Subscribing twice keeps one subscription.
    void subscribe(const std::string& registrationId, const std::string& channel);
    // Cancelling a channel the device is not subscribed to changes nothing.
    void unsubscribe(const std::string& registrationId, const std::string& channel);

    // {"devices": [{"registrationId", "deviceToken", "channels": [...]}...]},
    // in the order of registration; channels in the order subscribed.
    nlohmann::json view() const;

    static bool isChannelName(const std::string& name);

private:
    struct Device {
        std::string registrationId;
        std::string deviceToken;
        std::vector<std::string> channels;
    };
    Device& known(const std::string& registrationId);

    const std::size_t _maximumDevices;
    mutable std::mutex _mutex;
    std::vector<Device> _devices;
    std::map<std::string, std::size_t> _byToken;
    std::map<std::string, std::size_t> _byRegistration;
};

} // namespace backendserver
