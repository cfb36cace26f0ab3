#include "foundation/UserDefaults.h"

#include "foundation/Log.h"
#include "foundation/Sandbox.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace ns {

namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<UserDefaults>& sharedInstance() {
    static std::unique_ptr<UserDefaults> instance;
    return instance;
}

long integerOf(const Value& v) {
    if (v.isNumber())
        return static_cast<long>(v.asInt64());
    if (v.isString()) {
        const std::string& s = v.asString();
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(s.c_str(), &end, 10);
        if (end == s.c_str() || errno == ERANGE)
            return 0;
        return n;
    }
    return 0;
}

} // namespace

UserDefaults& UserDefaults::standardUserDefaults() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    auto& instance = sharedInstance();
    if (!instance)
        instance.reset(new UserDefaults());
    return *instance;
}

void UserDefaults::resetStandardUserDefaults() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    sharedInstance().reset();
}

void UserDefaults::loadLocked() {
    if (loaded_)
        return;
    loaded_ = true;
    path_ = Sandbox::preferencesPath() + "/defaults.json";
    auto data = Data::dataWithContentsOfFile(path_);
    if (!data)
        return;
    std::string error;
    auto value = Value::fromJSON(data->toString(), &error);
    if (!value || !value->isDictionary()) {
        Log("User defaults unreadable, starting empty: %@", path_);
        return;
    }
    values_ = value->asDictionary();
}

std::string UserDefaults::filePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    return path_;
}

Value UserDefaults::objectForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    auto it = values_.find(key);
    return it == values_.end() ? Value() : it->second;
}

void UserDefaults::setObjectForKey(const Value& value, const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    if (value.isNull())
        values_.erase(key);
    else
        values_[key] = value;
    dirty_ = true;
}

void UserDefaults::removeObjectForKey(const std::string& key) { setObjectForKey(Value(), key); }

long UserDefaults::integerForKey(const std::string& key) { return integerOf(objectForKey(key)); }

void UserDefaults::setIntegerForKey(long value, const std::string& key) { setObjectForKey(Value(value), key); }

bool UserDefaults::boolForKey(const std::string& key) {
    Value v = objectForKey(key);
    if (v.isNumber())
        return v.asBool();
    if (v.isString()) {
        const std::string& s = v.asString();
        if (s == "YES" || s == "yes" || s == "true" || s == "TRUE")
            return true;
        return integerOf(v) != 0;
    }
    return false;
}

void UserDefaults::setBoolForKey(bool value, const std::string& key) { setObjectForKey(Value(value), key); }

double UserDefaults::doubleForKey(const std::string& key) {
    Value v = objectForKey(key);
    if (v.isNumber())
        return v.asDouble();
    if (v.isString()) {
        double d = std::strtod(v.asString().c_str(), nullptr);
        return std::isfinite(d) ? d : 0;
    }
    return 0;
}

void UserDefaults::setDoubleForKey(double value, const std::string& key) { setObjectForKey(Value(value), key); }

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) {
    Value v = objectForKey(key);
    if (v.isString() || v.isNumber())
        return v.stringValue();
    return std::nullopt;
}

Dictionary UserDefaults::dictionaryRepresentation() {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    return values_;
}

bool UserDefaults::synchronize() {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    if (!dirty_)
        return true;
    std::string text = Value(values_).toJSON(2);
    if (!Data::fromString(text).writeToFileAtomically(path_, true)) {
        Log("User defaults not saved: %@", path_);
        return false;
    }
    dirty_ = false;
    return true;
}

} // namespace ns
