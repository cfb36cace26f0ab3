#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;
template <class T> class Ref;

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType type;
    std::string message;
    std::string contextName; // empty without a context object
    int contextId = 0;
};

// The engine's log: information, warnings and errors, each with an optional context object.
// Lines go to standard error unless a LogCapture is active.
struct Debug {
    static void Log(const std::string& message);
    static void Log(const std::string& message, const Ref<Object>& context);
    static void LogWarning(const std::string& message);
    static void LogWarning(const std::string& message, const Ref<Object>& context);
    static void LogError(const std::string& message);
    static void LogError(const std::string& message, const Ref<Object>& context);
    // An exception raised in a message, with the component the message was sent to.
    static void LogException(const std::exception& e, const Object* context);

    static void write(LogEntry entry);
};

// Collects log entries instead of printing them while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    std::size_t count(LogType type) const;
    bool contains(const std::string& text) const;
    void clear() { entries_.clear(); }

private:
    friend struct Debug;
    std::vector<LogEntry> entries_;
    LogCapture* previous_;
};

} // namespace engine
