#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace net {

class Transfer;

// The one thread that carries out every load, all at once, with libcurl's
// multi interface. Transfers are handed over and cancelled from any thread;
// their events run on this thread and hop elsewhere by themselves.
class NetworkThread {
public:
    static NetworkThread& shared();
    ~NetworkThread();

    void addTransfer(std::shared_ptr<Transfer> transfer);
    // Stops a running transfer; it reports nothing more.
    void cancelTransfer(std::shared_ptr<Transfer> transfer);
    // Lets a transfer that paused itself (Transfer::Events::acceptsData) go on.
    void resumeTransfer(std::shared_ptr<Transfer> transfer);

private:
    struct Multi;

    NetworkThread();
    void run();
    void takeRequests();
    void finishDone();
    int timeOutIdle();
    void detach(void* handle);

    std::unique_ptr<Multi> _multi;
    std::mutex _mutex;
    std::vector<std::shared_ptr<Transfer>> _toAdd;
    std::vector<std::shared_ptr<Transfer>> _toCancel;
    std::vector<std::shared_ptr<Transfer>> _toResume;
    bool _stopping = false;
    std::unordered_map<void*, std::shared_ptr<Transfer>> _running; // network thread only
    std::thread _thread;
};

} // namespace net
