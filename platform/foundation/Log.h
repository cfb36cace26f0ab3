#pragma once

#include "foundation/Format.h"

#include <string>
#include <string_view>
#include <vector>

namespace ns {

// Writes one line to standard error:
// "YYYY-MM-DD HH:MM:SS.mmm <process>[pid] <text>".
void LogLine(const std::string& text);

// The system's logger: ns::format, then one line. The format is always a
// literal of the code; outside text is only ever an argument.
template <typename... Args> void Log(const char* fmt, const Args&... args) {
    LogLine(format(fmt, args...));
}

// While alive, logged lines (their text without the prefix) are also
// collected here. With silence, lines stay off standard error. Thread-safe.
class LogCapture {
public:
    explicit LogCapture(bool silence = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const;
    // Whether a line contains the text.
    bool contains(std::string_view text) const;
    void clear();

private:
    friend void LogLine(const std::string& text);
    bool silence_;
    std::vector<std::string> lines_;
};

} // namespace ns
