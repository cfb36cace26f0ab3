#pragma once
// The background queue of thumbnail and page work, keyed by document identifier so that a
// closing document's jobs can be cancelled. Jobs run on the global queue; each opens its own
// document and posts its result to the main run loop.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace reader {

class ThumbQueue {
public:
    using Work = std::function<void(const std::atomic<bool>& cancelled)>;
    static ThumbQueue& sharedInstance();

    // Runs the work on a background thread unless it is cancelled before it starts; the work
    // may look at the flag to stop early.
    void addWorkOperation(const std::string& guid, Work work);
    void cancelOperationsWithGUID(const std::string& guid);
    void cancelAllOperations();
    // Jobs queued or running.
    size_t operationCount() const;

private:
    struct Operation {
        std::string guid;
        std::atomic<bool> cancelled{false};
    };
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Operation>> operations_;
};

} // namespace reader
