/*
 * Delivers posted notifications to the observers whose name and object filters match, either
 * directly on the posting thread or through an observer's queue. Registrations sit in a list
 * guarded by a mutex, in the order they were added. A post copies the matching ones under the lock
 * and runs their blocks after releasing it, so a block may itself post, add or remove observers.
 * Removal therefore also sets a flag on the entry, which posts check just before calling a block.
 */
#include "foundation/NotificationCenter.h"

#include "foundation/DispatchQueue.h"

#include <algorithm>
#include <atomic>

namespace ns {

// One registration. It derives from ObserverToken, so the entry itself serves as the token given
// to block observers.
struct NotificationCenter::Entry : ObserverToken {
    const void* observer = nullptr; // target observers; null for block observers
    std::string name;
    const void* object = nullptr;
    DispatchQueue* queue = nullptr;
    Block block;
    // Atomic because posts read it without holding the mutex.
    std::atomic<bool> removed{false};

    bool matches(const Notification& n) const {
        // An empty name or a null object in the registration matches anything; objects are
        // compared by address.
        return (name.empty() || name == n.name) && (!object || object == n.object);
    }
};

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::resetDefaultCenter() {
    NotificationCenter& center = defaultCenter();
    std::vector<std::shared_ptr<Entry>> entries;
    {
        std::lock_guard<std::mutex> lock(center.mutex_);
        // Swapping empties the list while the entries stay alive in the local vector, which is
        // destroyed after the lock is released.
        entries.swap(center.entries_);
    }
    // A post still running skips them; their blocks go outside the lock.
    for (const auto& e : entries)
        e->removed = true;
}

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::postNotification(const Notification& notification) {
    // The shared pointers keep each entry alive even if it is removed during the post. Observers
    // added meanwhile are not in this copy and miss the notification.
    std::vector<std::shared_ptr<Entry>> matching;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& e : entries_)
            if (e->matches(notification))
                matching.push_back(e);
    }
    for (const auto& e : matching) {
        // Removed by an earlier observer of this same post.
        if (e->removed.load())
            continue;
        if (e->queue) {
            // The task holds its own reference to the entry and a copy of the notification, since
            // both may be gone from the poster by the time it runs. The flag is checked again
            // because the observer may be removed while the task waits.
            e->queue->async([e, notification] {
                if (!e->removed.load())
                    e->block(notification);
            });
        } else {
            e->block(notification);
        }
    }
}

void NotificationCenter::postNotificationNameObject(const std::string& name, const void* object) {
    postNotification(Notification{name, object, {}});
}

void NotificationCenter::postNotificationNameObjectUserInfo(const std::string& name, const void* object,
                                                            const Dictionary& userInfo) {
    postNotification(Notification{name, object, userInfo});
}

std::shared_ptr<NotificationCenter::Entry> NotificationCenter::add(const void* observer,
                                                                   const std::string& name,
                                                                   const void* object, DispatchQueue* queue,
                                                                   Block block) {
    auto e = std::make_shared<Entry>();
    e->observer = observer;
    e->name = name;
    e->object = object;
    e->queue = queue;
    e->block = std::move(block);
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(e);
    return e;
}

std::shared_ptr<ObserverToken>
NotificationCenter::addObserverForNameObjectQueueUsingBlock(const std::string& name, const void* object,
                                                            DispatchQueue* queue, Block block) {
    // The null observer keeps block registrations out of reach of removal by observer pointer, so
    // they are removed by token.
    return add(nullptr, name, object, queue, std::move(block));
}

void NotificationCenter::addObserverSelectorNameObject(const void* observer, Block selector,
                                                       const std::string& name, const void* object) {
    if (!observer || !selector)
        return;
    add(observer, name, object, nullptr, std::move(selector));
}

void NotificationCenter::removeObserver(const void* observer) {
    if (!observer)
        return;
    // The empty name and null object act as wildcards, so every registration of this observer
    // goes.
    removeObserverNameObject(observer, "", nullptr);
}

void NotificationCenter::removeObserver(const std::shared_ptr<ObserverToken>& token) {
    if (!token)
        return;
    // Declared outside the locked scope so that this reference, possibly the last, is released
    // after the mutex; a destructor run by the block may then call back into the center.
    std::shared_ptr<Entry> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The token is matched by address, so removing it a second time finds nothing and does no
        // harm.
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const auto& e) { return e.get() == token.get(); });
        if (it != entries_.end()) {
            (*it)->removed = true;
            dropped = *it;
            entries_.erase(it);
        }
    }
}

void NotificationCenter::removeObserverNameObject(const void* observer, const std::string& name,
                                                  const void* object) {
    if (!observer)
        return;
    std::vector<std::shared_ptr<Entry>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A stable partition keeps the remaining observers in delivery order: removing A from A,
        // B, A, C leaves B, C in front and both A entries behind keep.
        auto keep = std::stable_partition(entries_.begin(), entries_.end(), [&](const auto& e) {
            // The name and object must equal those registered: removing an observer for one name
            // leaves its registration for all names in place.
            bool match = e->observer == observer && (name.empty() || e->name == name) &&
                         (!object || e->object == object);
            return !match;
        });
        for (auto it = keep; it != entries_.end(); ++it) {
            (*it)->removed = true;
            dropped.push_back(*it);
        }
        entries_.erase(keep, entries_.end());
    }
    // Blocks are released outside the lock: they may own objects that remove observers when destroyed.
}

} // namespace ns
