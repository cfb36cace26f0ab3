#pragma once

#include "foundation/Value.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ns {

class DispatchQueue;

struct Notification {
    std::string name;
    const void* object = nullptr;
    ns::Dictionary userInfo;
};

// Handle of a block observer; removeObserver(token) ends it.
class ObserverToken {
public:
    virtual ~ObserverToken() = default;
};

// Synchronous broadcasting of named events. Observers are called on the
// posting thread (block observers given a queue: posted to that queue) in the
// order they registered; observers removed while a post runs are not called
// any more, observers added while it runs are called from the next post on.
class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();
    // For tests: the default centre forgets every observer, as in a new process.
    static void resetDefaultCenter();
    NotificationCenter();
    ~NotificationCenter();

    void postNotification(const Notification& notification);
    void postNotificationNameObject(const std::string& name, const void* object);
    void postNotificationNameObjectUserInfo(const std::string& name, const void* object,
                                            const ns::Dictionary& userInfo);

    // An empty name observes every name; a null object every sender.
    std::shared_ptr<ObserverToken> addObserverForNameObjectQueueUsingBlock(const std::string& name,
                                                                           const void* object,
                                                                           DispatchQueue* queue, Block block);
    void addObserverSelectorNameObject(const void* observer, Block selector, const std::string& name,
                                       const void* object);

    // Every registration of the observer.
    void removeObserver(const void* observer);
    void removeObserver(const std::shared_ptr<ObserverToken>& token);
    // The observer's registrations for that name (empty: all) and sender (null: all).
    void removeObserverNameObject(const void* observer, const std::string& name, const void* object);

private:
    struct Entry;
    std::shared_ptr<Entry> add(const void* observer, const std::string& name, const void* object,
                               DispatchQueue* queue, Block block);
    std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace ns
