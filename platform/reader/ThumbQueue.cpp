#include "reader/ThumbQueue.h"

#include "foundation/DispatchQueue.h"

#include <algorithm>

namespace reader {

ThumbQueue& ThumbQueue::sharedInstance() {
    static ThumbQueue queue;
    return queue;
}

void ThumbQueue::addWorkOperation(const std::string& guid, Work work) {
    auto op = std::make_shared<Operation>();
    op->guid = guid;
    {
        std::lock_guard lock(mutex_);
        operations_.push_back(op);
    }
    ns::DispatchQueue::global().async([this, op, work = std::move(work)] {
        if (!op->cancelled)
            work(op->cancelled);
        std::lock_guard lock(mutex_);
        std::erase(operations_, op);
    });
}

void ThumbQueue::cancelOperationsWithGUID(const std::string& guid) {
    std::lock_guard lock(mutex_);
    for (auto& op : operations_)
        if (op->guid == guid)
            op->cancelled = true;
}

void ThumbQueue::cancelAllOperations() {
    std::lock_guard lock(mutex_);
    for (auto& op : operations_)
        op->cancelled = true;
}

size_t ThumbQueue::operationCount() const {
    std::lock_guard lock(mutex_);
    return operations_.size();
}

} // namespace reader
