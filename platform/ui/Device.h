#pragma once
// The device: its system version text, its idiom (phone or tablet) and orientation
// (1 portrait, 2 upside down, 3 landscape left, 4 landscape right), which can be set by
// key as the platform allows.

#include "foundation/Value.h"

#include <string>

namespace ui {

enum UserInterfaceIdiom : long { UserInterfaceIdiomPhone = 0, UserInterfaceIdiomPad = 1 };

class Device {
public:
    static Device& currentDevice();

    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string v) { systemVersion_ = std::move(v); }
    // A phone unless the program says otherwise (--idiom, tests).
    UserInterfaceIdiom userInterfaceIdiom() const { return idiom_; }
    void setUserInterfaceIdiom(UserInterfaceIdiom idiom) { idiom_ = idiom; }
    long orientation() const { return orientation_; }
    // Key-value setting; "orientation" is the one key a device takes.
    void setValueForKey(const ns::Value& value, const std::string& key);

private:
    std::string systemVersion_ = "9.3";
    UserInterfaceIdiom idiom_ = UserInterfaceIdiomPhone;
    long orientation_ = 1;
};

} // namespace ui
