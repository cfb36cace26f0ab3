#pragma once

#include "foundation/Value.h"

#include <mutex>
#include <optional>
#include <string>

namespace ns {

// The application's persisted settings, a dictionary kept as JSON in
// <home>/Library/Preferences/defaults.json. Loaded from the current home on
// first use; synchronize writes the file atomically (temporary file, then
// rename). Thread-safe.
class UserDefaults {
public:
    static UserDefaults& standardUserDefaults();
    // Drops the shared instance with its unsynchronised changes, so the next
    // use reads the file again (a restart of the application, for tests).
    static void resetStandardUserDefaults();

    // 0 when absent or not integer-like (numbers are truncated, texts read
    // from their leading digits).
    long integerForKey(const std::string& key);
    void setIntegerForKey(long value, const std::string& key);
    // NO when absent; numbers are YES when not 0, texts when "YES"/"true" or a non-zero number.
    bool boolForKey(const std::string& key);
    void setBoolForKey(bool value, const std::string& key);
    double doubleForKey(const std::string& key);
    void setDoubleForKey(double value, const std::string& key);
    // Strings as they are, numbers as their text; nothing otherwise.
    std::optional<std::string> stringForKey(const std::string& key);
    // Null when absent.
    ns::Value objectForKey(const std::string& key);
    // A null value removes the key.
    void setObjectForKey(const ns::Value& value, const std::string& key);
    void removeObjectForKey(const std::string& key);
    ns::Dictionary dictionaryRepresentation();

    // Writes pending changes to disk; false when the file could not be written.
    bool synchronize();

    // The file this instance reads and writes.
    std::string filePath();

private:
    UserDefaults() = default;
    void loadLocked();

    std::mutex mutex_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::string path_;
    ns::Dictionary values_;
};

} // namespace ns
