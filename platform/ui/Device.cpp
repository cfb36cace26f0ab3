/*
 * Shares one lazily built device across the process and sets its orientation by key, logging any
 * other key.
 */
#include "ui/Device.h"

#include "foundation/Log.h"

namespace ui {

Device& Device::currentDevice() {
    static Device device;
    return device;
}

void Device::setValueForKey(const ns::Value& value, const std::string& key) {
    if (key == "orientation")
        orientation_ = long(value.asInt64());
    else
        ns::Log("Device: no value for the key %@", key);
}

} // namespace ui
