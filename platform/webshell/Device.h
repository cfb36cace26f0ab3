#pragma once

#include <string>

namespace webshell {

struct OperatingSystemVersion {
    int majorVersion = 0;
    int minorVersion = 0;
    int patchVersion = 0;
};

// The running system as the shell reports it. Its version is a setting of the
// shell (the programs take it from the command line), so the same build can
// run as any system version.
class Device {
public:
    static Device& currentDevice();
    // For tests: the device as a new process has it.
    static void resetCurrentDevice();

    // "13.0" unless set.
    const std::string& systemVersion() const;
    // Accepts one to three dot-separated numbers ("11", "10.3", "13.0.1");
    // anything else is refused with false and changes nothing.
    bool setSystemVersion(const std::string& version);

    OperatingSystemVersion operatingSystemVersion() const;
    bool isOperatingSystemAtLeastVersion(const OperatingSystemVersion& version) const;

private:
    Device();

    std::string _systemVersion;
    OperatingSystemVersion _version;
};

} // namespace webshell
