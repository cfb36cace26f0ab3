/*
 * Runs jobs one at a time on a single thread, in the order they were added. A job stays at the
 * front of the deque while it runs, so counts, cancelling and waiting cover it as well as the
 * queued ones. Cancelling only sets a flag: a job not yet started is skipped when its turn comes,
 * and a running one has to look at the flag itself. One mutex guards the deque, the numbers and
 * the stop flag, and is released while a job works.
 */
#include "reader/ThumbQueue.h"

#include "foundation/RunLoop.h"
#include "reader/PDFOpener.h"

#include <algorithm>

namespace reader {

ThumbQueue& ThumbQueue::sharedInstance() {
    // The main run loop, to which jobs post their results, is made first so that it goes last.
    ns::RunLoop::mainRunLoop();
    static ThumbQueue queue;
    return queue;
}

// The thread is the last member declared, so the mutex, conditions and deque exist before run uses
// them.
ThumbQueue::ThumbQueue() : thread_([this] { run(); }) {}

ThumbQueue::~ThumbQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& op : operations_)
            op->cancelled = true;
    }
    ready_.notify_all();
    thread_.join();
}

void ThumbQueue::run() {
    while (true) {
        std::shared_ptr<Operation> op;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || !operations_.empty(); });
            if (stopping_)
                break;
            op = operations_.front();
        }
        if (!op->cancelled)
            op->work(op->cancelled);
        {
            std::lock_guard lock(mutex_);
            // What the job captured is destroyed before the job leaves the deque, so it is gone by
            // the time a waiter sees the queue empty.
            op->work = nullptr;
            operations_.pop_front();
        }
        finished_.notify_all();
        // Reset after the job is removed, so that a run loop woken by it already finds the lower
        // count.
        op->pending.reset();
    }
    releaseSharedPDFDocument();
}

uint64_t ThumbQueue::addWorkOperation(const std::string& guid, Work work) {
    auto op = std::make_shared<Operation>();
    op->guid = guid;
    op->work = std::move(work);
    uint64_t number;
    {
        std::lock_guard lock(mutex_);
        number = op->number = nextNumber_++;
        operations_.push_back(op);
    }
    ready_.notify_one();
    return number;
}

void ThumbQueue::cancelOperationsWithGUID(const std::string& guid) {
    std::lock_guard lock(mutex_);
    for (auto& op : operations_)
        if (op->guid == guid)
            op->cancelled = true;
}

void ThumbQueue::cancelOperation(uint64_t operation) {
    std::lock_guard lock(mutex_);
    for (auto& op : operations_)
        if (op->number == operation)
            op->cancelled = true;
}

void ThumbQueue::cancelAllOperations() {
    std::lock_guard lock(mutex_);
    for (auto& op : operations_)
        op->cancelled = true;
}

bool ThumbQueue::isOperationPending(uint64_t operation) const {
    std::lock_guard lock(mutex_);
    return std::any_of(operations_.begin(), operations_.end(),
                       [&](auto& op) { return op->number == operation && !op->cancelled; });
}

size_t ThumbQueue::operationCount() const {
    std::lock_guard lock(mutex_);
    return operations_.size();
}

size_t ThumbQueue::pendingOperationCount() const {
    std::lock_guard lock(mutex_);
    return size_t(
        std::count_if(operations_.begin(), operations_.end(), [](auto& op) { return !op->cancelled; }));
}

void ThumbQueue::releaseDocuments() {
    // The kept document belongs to the thread that opened it, so letting go has to be a job; a
    // direct call would empty the caller's slot instead.
    addWorkOperation("", [](const std::atomic<bool>&) { releaseSharedPDFDocument(); });
}

void ThumbQueue::waitUntilAllOperationsAreFinished() const {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return operations_.empty(); });
}

} // namespace reader
