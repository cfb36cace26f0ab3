#include "FairMutex.h"

namespace backendserver {

void FairMutex::lock() {
    std::unique_lock lock(_mutex);
    const std::uint64_t ticket = _nextTicket++;
    _turn.wait(lock, [&] { return _serving == ticket; });
}

void FairMutex::unlock() {
    {
        std::lock_guard lock(_mutex);
        ++_serving;
    }
    _turn.notify_all();
}

} // namespace backendserver
