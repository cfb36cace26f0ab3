/*
 * Runs one thread that drives all loads in a loop: take over requests, let libcurl work, finish
 * what has ended, time out what is idle, then sleep in curl_multi_poll. Other threads only append
 * to three lists under the mutex and wake the poll. The map of running transfers needs no lock,
 * because the network thread alone uses it until the destructor has joined that thread.
 */
#include "net/NetworkThread.h"

#include "net/Transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace net {

// The multi handle, released when the thread ends.
struct NetworkThread::Multi {
    struct Deleter {
        void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
    };
    std::unique_ptr<CURLM, Deleter> handle;
};

namespace {
// The longest the thread sleeps without looking at time-outs.
constexpr int MaximumWaitMilliseconds = 1000;
} // namespace

NetworkThread& NetworkThread::shared() {
    static NetworkThread thread;
    return thread;
}

NetworkThread::NetworkThread() : _multi(std::make_unique<Multi>()) {
    // The library must be set up before curl_multi_init, and the multi handle must exist before
    // the thread starts, because run() reads it at once.
    Transfer::initialiseLibrary();
    _multi->handle.reset(curl_multi_init());
    _thread = std::thread([this] { run(); });
}

NetworkThread::~NetworkThread() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    // Without this the join could wait until the poll's time runs out, up to a second.
    curl_multi_wakeup(_multi->handle.get());
    _thread.join();
    // Loads still under way end as cancelled, so that no synchronous caller
    // waits on past the end of the process.
    for (auto& [handle, transfer] : _running) {
        // libcurl wants an easy handle taken out of the multi handle before it is cleaned up,
        // which may happen once the map lets go of the transfer.
        curl_multi_remove_handle(_multi->handle.get(), handle);
        transfer->cancelled();
    }
    _running.clear();
    // These were handed over but never started; their callers wait for an end as well.
    for (auto& transfer : _toAdd) {
        transfer->cancelled();
    }
    _toAdd.clear();
}

void NetworkThread::addTransfer(std::shared_ptr<Transfer> transfer) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _toAdd.push_back(std::move(transfer));
    }
    // A wake-up sent while nobody polls is not lost: the next poll returns at once.
    curl_multi_wakeup(_multi->handle.get());
}

void NetworkThread::cancelTransfer(std::shared_ptr<Transfer> transfer) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _toCancel.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_multi->handle.get());
}

void NetworkThread::resumeTransfer(std::shared_ptr<Transfer> transfer) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _toResume.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_multi->handle.get());
}

void NetworkThread::run() {
    CURLM* multi = _multi->handle.get();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) {
                return;
            }
        }
        takeRequests();
        int running = 0;
        // The transfers' header, write and progress callbacks run inside this call.
        curl_multi_perform(multi, &running);
        finishDone();
        int waitMilliseconds = timeOutIdle();
        curl_multi_poll(multi, nullptr, 0, waitMilliseconds, nullptr);
    }
}

void NetworkThread::takeRequests() {
    std::vector<std::shared_ptr<Transfer>> toAdd;
    std::vector<std::shared_ptr<Transfer>> toCancel;
    std::vector<std::shared_ptr<Transfer>> toResume;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapping keeps the lock short and leaves it free while transfers are called below, so
        // their events may hand over new requests without a deadlock.
        toAdd.swap(_toAdd);
        toCancel.swap(_toCancel);
        toResume.swap(_toResume);
    }
    // Additions come before cancellations: a transfer added and cancelled between two rounds must
    // be in the map when its cancellation is looked up, or it would run on.
    for (auto& transfer : toAdd) {
        void* handle = transfer->easyHandle();
        if (handle == nullptr || curl_multi_add_handle(_multi->handle.get(), handle) != CURLM_OK) {
            // A transfer that cannot start still reports an end.
            transfer->complete(CURLE_FAILED_INIT);
            continue;
        }
        _running[handle] = std::move(transfer);
    }
    for (auto& transfer : toCancel) {
        // A transfer that has already ended is no longer here.
        if (_running.count(transfer->easyHandle()) != 0) {
            detach(transfer->easyHandle());
        }
    }
    for (auto& transfer : toResume) {
        if (_running.count(transfer->easyHandle()) != 0) {
            // Must come before the unpausing, which can run the write callback straight away.
            transfer->resumed();
            // May hand the kept piece over at once, from inside this call.
            curl_easy_pause(static_cast<CURL*>(transfer->easyHandle()), CURLPAUSE_CONT);
        }
    }
}

void NetworkThread::finishDone() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi->handle.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        void* handle = message->easy_handle;
        // Copied before detach(), since removing the handle invalidates the message.
        CURLcode result = message->data.result;
        auto it = _running.find(handle);
        if (it == _running.end()) {
            continue;
        }
        // Keeps the transfer alive through complete(), as detach() erases the map's reference.
        std::shared_ptr<Transfer> transfer = it->second;
        detach(handle);
        transfer->complete(result);
    }
}

// Ends transfers without recent activity and returns how long the poll may sleep: with a 60 s
// time-out and the last activity 59.8 s ago, 200 ms.
int NetworkThread::timeOutIdle() {
    auto now = std::chrono::steady_clock::now();
    auto wait = std::chrono::milliseconds(MaximumWaitMilliseconds);
    std::vector<std::shared_ptr<Transfer>> timedOut;
    for (auto& [handle, transfer] : _running) {
        auto deadline = transfer->lastActivity() + transfer->timeout();
        if (deadline <= now) {
            // Only collected here, because detach() erases from the map this loop walks.
            timedOut.push_back(transfer);
        } else {
            // Rounded up, so that the thread does not wake just before the deadline and find
            // nothing due.
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
        }
    }
    for (auto& transfer : timedOut) {
        detach(transfer->easyHandle());
        transfer->timeOut();
    }
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 1));
}

void NetworkThread::detach(void* handle) {
    curl_multi_remove_handle(_multi->handle.get(), handle);
    _running.erase(handle);
}

} // namespace net
