#pragma once
// The background queue of thumbnail and page work, keyed by document identifier so that a
// closing document's jobs can be cancelled. Jobs run in the order asked on the queue's own
// thread, which keeps the document it opened for them (reader::sharedPDFDocument) until told to
// let it go; each job posts its result to the main run loop. The queue stops and joins its
// thread when it goes, so that no job outlives what it uses.

#include "foundation/RunLoop.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace reader {

class ThumbQueue {
public:
    using Work = std::function<void(const std::atomic<bool>& cancelled)>;
    static ThumbQueue& sharedInstance();
    ThumbQueue();
    ~ThumbQueue();
    ThumbQueue(const ThumbQueue&) = delete;
    ThumbQueue& operator=(const ThumbQueue&) = delete;

    // Runs the work on the queue's thread unless it is cancelled before it starts; the work may
    // look at the flag to stop early. Answers the job's number.
    uint64_t addWorkOperation(const std::string& guid, Work work);
    void cancelOperationsWithGUID(const std::string& guid);
    void cancelOperation(uint64_t operation);
    void cancelAllOperations();
    // Whether the job is queued or running and not cancelled.
    bool isOperationPending(uint64_t operation) const;
    // Jobs queued or running, and those of them not cancelled.
    size_t operationCount() const;
    size_t pendingOperationCount() const;
    // The queue's thread lets go of the document it keeps open, after the jobs asked before.
    void releaseDocuments();
    // Waits until no job is queued or running (jobs cancelled meanwhile end at once).
    void waitUntilAllOperationsAreFinished() const;

private:
    struct Operation {
        uint64_t number = 0;
        std::string guid;
        Work work;
        std::atomic<bool> cancelled{false};
        // Tells the run loops that work will still post, and wakes them when it has ended.
        std::unique_ptr<ns::RunLoop::PendingWork> pending = std::make_unique<ns::RunLoop::PendingWork>();
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    mutable std::condition_variable finished_;
    std::deque<std::shared_ptr<Operation>> operations_; // the first one may be running
    bool stopping_ = false;
    uint64_t nextNumber_ = 1;
    std::thread thread_;
};

} // namespace reader
