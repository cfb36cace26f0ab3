/*
 * Keeps settings in an in-memory dictionary that is read lazily from a JSON file and written back
 * on synchronize. Each public method that touches the dictionary takes mutex_ and calls loadLocked
 * first; the typed getters and setters go through objectForKey and setObjectForKey. Setters only
 * change memory and set dirty_, so changes reach the disk when synchronize is called. A separate
 * mutex guards creating and dropping the shared instance.
 */
#include "foundation/UserDefaults.h"

#include "foundation/Log.h"
#include "foundation/Sandbox.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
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

// Text follows strtol: "12abc" gives 12, "abc" gives 0, and a number too large for long gives 0
// instead of the clamped limit.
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

// Destroys the instance, so a reference obtained earlier from standardUserDefaults must not be
// used afterwards.
void UserDefaults::resetStandardUserDefaults() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    sharedInstance().reset();
}

// The caller must hold mutex_, which is not recursive and so is not taken here.
void UserDefaults::loadLocked() {
    if (loaded_)
        return;
    // Set before reading, so an unreadable file is handled once and not retried on each access.
    loaded_ = true;
    path_ = Sandbox::preferencesPath() + "/defaults.json";
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and is treated as
    // unreadable, not as a fresh install.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec)))
        return; // a fresh install
    std::string problem;
    auto data = Data::dataWithContentsOfFile(path_, FileLimit::settings, &problem);
    if (data) {
        auto value = Value::fromJSON(data->toString(), &problem);
        if (value && value->isDictionary()) {
            values_ = value->asDictionary();
            return;
        }
        if (value)
            problem = "it holds no dictionary";
    }
    // Start as a fresh install would, keeping the bad file for whoever looks into it.
    std::string aside = path_ + ".unreadable";
    // Looks for a free name so that earlier kept files are not overwritten: ".unreadable", then
    // ".unreadable-2", ".unreadable-3" and so on.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = path_ + ".unreadable-" + std::to_string(n);
    std::filesystem::rename(path_, aside, ec);
    if (ec)
        Log("User defaults unreadable (%@), starting empty: %@", problem, path_);
    else
        Log("User defaults unreadable (%@), starting empty; the file is kept as %@", problem, aside);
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

// Marks the settings dirty even when the value is unchanged or the removed key was absent.
void UserDefaults::setObjectForKey(const Value& value, const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    if (value.isNull())
        values_.erase(key);
    else
        values_[key] = value;
    dirty_ = true;
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    setObjectForKey(Value(), key);
}

// objectForKey returns a copy and releases the lock, so the conversion runs without it.
long UserDefaults::integerForKey(const std::string& key) {
    return integerOf(objectForKey(key));
}

void UserDefaults::setIntegerForKey(long value, const std::string& key) {
    setObjectForKey(Value(value), key);
}

bool UserDefaults::boolForKey(const std::string& key) {
    Value v = objectForKey(key);
    if (v.isNumber())
        return v.asBool();
    if (v.isString()) {
        const std::string& s = v.asString();
        if (s == "YES" || s == "yes" || s == "true" || s == "TRUE")
            return true;
        // Other texts count by their leading integer: "2" is true, while "0", "no" and "True" are
        // false.
        return integerOf(v) != 0;
    }
    return false;
}

void UserDefaults::setBoolForKey(bool value, const std::string& key) {
    setObjectForKey(Value(value), key);
}

double UserDefaults::doubleForKey(const std::string& key) {
    Value v = objectForKey(key);
    if (v.isNumber())
        return v.asDouble();
    if (v.isString()) {
        double d = std::strtod(v.asString().c_str(), nullptr);
        // strtod turns "inf", "nan" and overflowing texts such as "1e999" into non-finite values;
        // these answer 0.
        return std::isfinite(d) ? d : 0;
    }
    return 0;
}

void UserDefaults::setDoubleForKey(double value, const std::string& key) {
    setObjectForKey(Value(value), key);
}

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
    // Cleared only after a successful write, so after a failure the next synchronize tries again.
    dirty_ = false;
    return true;
}

} // namespace ns
