/*
 * Keeps the faults to inject, by table name, and carries out two of them: the delay and the cut
 * answer. Control calls change the settings and worker threads query them, all under one mutex.
 * The wait itself runs outside that lock, through a replaceable sleeper, and shutdown() ends it
 * early for the default one.
 */
#include "FaultInjection.h"

#include <httplib.h>

#include <memory>

namespace backendserver {

FaultInjection::FaultInjection() {
    _sleeper = [this](std::chrono::milliseconds duration) {
        std::unique_lock lock(_mutex);
        // The predicate is tested before sleeping and after each wake-up, so a shutdown that came
        // first or a spurious wake-up is handled. The wait lets go of _mutex meanwhile.
        _wake.wait_for(lock, duration, [this] { return _shutdown; });
    };
}

void FaultInjection::failTable(const std::string& table, int status) {
    std::lock_guard lock(_mutex);
    _failures[table] = status;
}

void FaultInjection::cutTable(const std::string& table) {
    std::lock_guard lock(_mutex);
    _cuts.insert(table);
}

void FaultInjection::setDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(_mutex);
    _delay = delay;
}

void FaultInjection::reset() {
    std::lock_guard lock(_mutex);
    _failures.clear();
    _cuts.clear();
    _delay = std::chrono::milliseconds{0};
}

std::optional<int> FaultInjection::failure(const std::string& table) const {
    std::lock_guard lock(_mutex);
    const auto it = _failures.find(table);
    return it == _failures.end() ? std::nullopt : std::optional<int>(it->second);
}

bool FaultInjection::isCut(const std::string& table) const {
    std::lock_guard lock(_mutex);
    return _cuts.count(table) != 0;
}

void FaultInjection::delay() {
    std::chrono::milliseconds duration;
    Sleeper sleeper;
    {
        std::lock_guard lock(_mutex);
        if (_shutdown || _delay.count() <= 0) {
            return;
        }
        duration = _delay;
        // Copied so that it can be called after the lock is released: the default sleeper locks
        // _mutex itself and would deadlock here.
        sleeper = _sleeper;
    }
    sleeper(duration);
}

void FaultInjection::setSleeper(Sleeper sleeper) {
    std::lock_guard lock(_mutex);
    _sleeper = std::move(sleeper);
}

void FaultInjection::shutdown() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so that a sleeper cannot miss the change between testing the flag
        // and starting to wait.
        _shutdown = true;
    }
    _wake.notify_all();
}

void cutAnswer(httplib::Response& res) {
    // The provider runs after this function has returned, so it shares ownership of the body.
    auto body = std::make_shared<std::string>(std::move(res.body));
    const std::string contentType = res.get_header_value("Content-Type");
    res.body.clear();
    const std::size_t half = body->size() / 2;
    // The full size is announced but only half is written: of 5 bytes the client gets 2. Returning
    // false then makes httplib give up the answer.
    res.set_content_provider(body->size(), contentType,
                             [body, half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset < half) {
                                     sink.write(body->data() + offset, half - offset);
                                 }
                                 return false;
                             });
}

} // namespace backendserver
