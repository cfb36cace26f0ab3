/*
 * Keeps devices in a vector in the order they registered, with two maps that lead from a token or
 * a registration identifier to the index in it. A device must register first; the identifier it
 * gets is then the key for changing its channels. Malformed input is refused before the lock is
 * taken, and all lookups and changes of the shared lists happen under it. Refusals are thrown as
 * Fault with the HTTP status to answer.
 */
#include "PushRegistry.h"

#include "Fault.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace backendserver {

namespace {

constexpr std::size_t kMaxTokenDigits = 512;
constexpr std::size_t kMaxChannelLength = 64;

bool isDeviceToken(const std::string& token) {
    // Two digits stand for one byte, so an odd count is refused. Taking lower case only also keeps
    // one token from registering twice in two spellings.
    if (token.size() < 2 || token.size() > kMaxTokenDigits || token.size() % 2 != 0) {
        return false;
    }
    return std::all_of(token.begin(), token.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A random identifier in the 8-4-4-4-12 upper-case form.
std::string newRegistrationId() {
    // The generator is shared by all registries in the process, and the standard does not promise
    // that concurrent calls to it work, so the lock of a single registry would not do.
    static std::mutex mutex;
    static std::random_device random;
    std::lock_guard<std::mutex> lock(mutex);
    unsigned parts[5] = {random(), random() & 0xffff, random() & 0xffff, random() & 0xffff,
                         random() & 0xffff};
    char text[40];
    // The last group of 12 digits joins a 16-bit part and a fresh 32-bit number. The text is 36
    // characters long and fits the buffer with its null.
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%04X%08X", parts[0], parts[1], parts[2], parts[3],
                  parts[4], static_cast<unsigned>(random()));
    return text;
}

// Fault 400 unless the name is one a channel may have.
void checkChannelName(const std::string& name) {
    if (!PushRegistry::isChannelName(name)) {
        throw Fault(400, "bad channel name: 1 to 64 of A-Z a-z 0-9 _ - expected");
    }
}

} // namespace

PushRegistry::PushRegistry(std::size_t maximumDevices) : _maximumDevices(maximumDevices) {}

bool PushRegistry::isChannelName(const std::string& name) {
    if (name.empty() || name.size() > kMaxChannelLength) {
        return false;
    }
    // Ranges are spelled out because isalnum depends on the locale.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

std::string PushRegistry::registerDevice(const std::string& deviceToken) {
    if (!isDeviceToken(deviceToken)) {
        throw Fault(400, "bad device token: lower-case hexadecimal digits expected");
    }
    std::lock_guard<std::mutex> lock(_mutex);
    // Looked up before the limit is tested, so a known device still gets its identifier when the
    // registry is full.
    if (auto it = _byToken.find(deviceToken); it != _byToken.end()) {
        return _devices[it->second].registrationId;
    }
    if (_devices.size() >= _maximumDevices) {
        throw Fault(507, "device registrations are full: at most " + std::to_string(_maximumDevices) +
                             " devices per application");
    }
    std::string id;
    // Drawn again in the unlikely case that the identifier is taken; otherwise the map entry of
    // another device would be overwritten.
    do {
        id = newRegistrationId();
    } while (_byRegistration.count(id) > 0);
    _devices.push_back({id, deviceToken, {}});
    // Indexes stay right when the vector grows and moves its elements, where pointers would not.
    // They rely on devices never being removed or reordered.
    _byToken[deviceToken] = _devices.size() - 1;
    _byRegistration[id] = _devices.size() - 1;
    return id;
}

// To be called with _mutex held. The reference is good only under that lock, since a later
// registration may move the devices.
PushRegistry::Device& PushRegistry::known(const std::string& registrationId) {
    auto it = _byRegistration.find(registrationId);
    if (it == _byRegistration.end()) {
        throw Fault(404, "unknown device registration");
    }
    return _devices[it->second];
}

void PushRegistry::subscribe(const std::string& registrationId, const std::string& channel) {
    checkChannelName(channel);
    std::lock_guard<std::mutex> lock(_mutex);
    auto& channels = known(registrationId).channels;
    if (std::find(channels.begin(), channels.end(), channel) == channels.end()) {
        // Tested only for a channel not yet in the list, so a device with 100 channels can repeat
        // a subscription without a fault.
        if (channels.size() >= kMaxChannels) {
            throw Fault(507, "channel subscriptions are full: at most " + std::to_string(kMaxChannels) +
                                 " channels per device");
        }
        channels.push_back(channel);
    }
}

void PushRegistry::unsubscribe(const std::string& registrationId, const std::string& channel) {
    checkChannelName(channel);
    std::lock_guard<std::mutex> lock(_mutex);
    auto& channels = known(registrationId).channels;
    // std::remove keeps the order of the remaining channels, which view() shows.
    channels.erase(std::remove(channels.begin(), channels.end(), channel), channels.end());
}

nlohmann::json PushRegistry::view() const {
    // Held while everything is copied, so the result shows one moment and stays unaffected by
    // later changes.
    std::lock_guard<std::mutex> lock(_mutex);
    nlohmann::json devices = nlohmann::json::array();
    for (const auto& device : _devices) {
        devices.push_back({{"registrationId", device.registrationId},
                           {"deviceToken", device.deviceToken},
                           {"channels", device.channels}});
    }
    // The JSON library reads a braced list of pairs that each begin with a string as an object,
    // here and for each device above.
    return {{"devices", devices}};
}

} // namespace backendserver
