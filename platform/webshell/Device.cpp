/*
 * Holds one process-wide device whose version is kept both as the text given and as three numbers
 * for comparison. Both change together, and only after the text has parsed.
 */
#include "webshell/Device.h"

#include <charconv>
#include <optional>
#include <tuple>

namespace webshell {

namespace {

// For "10.3" the first pass reads 10 and steps over the dot, the second reads 3 and reaches the
// end, giving 10.3.0. A trailing dot, a fourth part or an overflowing number yields nothing; the
// sign check is needed because from_chars accepts a minus.
std::optional<OperatingSystemVersion> parseVersion(const std::string& text) {
    int parts[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc() || parts[i] < 0) {
            return std::nullopt;
        }
        p = next;
        if (p == end) {
            return OperatingSystemVersion{parts[0], parts[1], parts[2]};
        }
        if (*p != '.' || ++p == end) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

Device& Device::currentDevice() {
    static Device device;
    return device;
}

void Device::resetCurrentDevice() {
    // Assigns in place, so references to the device stay valid.
    currentDevice() = Device();
}

Device::Device() {
    setSystemVersion("13.0");
}

const std::string& Device::systemVersion() const {
    return _systemVersion;
}

bool Device::setSystemVersion(const std::string& version) {
    auto parsed = parseVersion(version);
    if (!parsed) {
        return false;
    }
    _systemVersion = version;
    _version = *parsed;
    return true;
}

OperatingSystemVersion Device::operatingSystemVersion() const {
    return _version;
}

bool Device::isOperatingSystemAtLeastVersion(const OperatingSystemVersion& version) const {
    // Compares major first, then minor, then patch: 10.0.0 is at least 9.9.9.
    return std::tie(_version.majorVersion, _version.minorVersion, _version.patchVersion) >=
           std::tie(version.majorVersion, version.minorVersion, version.patchVersion);
}

} // namespace webshell
