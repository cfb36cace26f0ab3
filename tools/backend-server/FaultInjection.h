#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace httplib {
struct Response;
} // namespace httplib

namespace backendserver {

// The faults the server has been told to inject: tables that answer a fault
// status, tables whose answers are cut off mid-body, and a delay before
// every API answer. Used from the server's worker threads.
class FaultInjection {
public:
    // Waits for the given time or until shutdown(); tests replace it to
    // record the delays instead of waiting.
    using Sleeper = std::function<void(std::chrono::milliseconds)>;

    FaultInjection();

    void failTable(const std::string& table, int status);
    void cutTable(const std::string& table);
    void setDelay(std::chrono::milliseconds delay);
    // Removes every injected fault.
    void reset();

    std::optional<int> failure(const std::string& table) const;
    bool isCut(const std::string& table) const;
    // Waits for the current delay, if any.
    void delay();

    void setSleeper(Sleeper sleeper);
    // Wakes every waiting delay at once and makes later ones return at once.
    void shutdown();

private:
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _shutdown = false;
    std::map<std::string, int> _failures;
    std::set<std::string> _cuts;
    std::chrono::milliseconds _delay{0};
    Sleeper _sleeper;
};

// Sends the first half of the answer's body, then drops the connection: the
// client sees a Content-Length that the body never reaches.
void cutAnswer(httplib::Response& res);

} // namespace backendserver
