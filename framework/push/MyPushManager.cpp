/*
 * Keeps one shared manager that hands out the installed push adapter; the mutex covers both the
 * store and the copy, so a caller's copy stays valid when another thread installs a replacement.
 */
#include "MyPushManager.h"

#include "foundation/SharedInstance.h"

std::shared_ptr<MyPushManager> MyPushManager::instance() {
    return ns::SharedInstance<MyPushManager>::shared().get([] { return std::make_shared<MyPushManager>(); });
}

void MyPushManager::resetInstance() {
    ns::SharedInstance<MyPushManager>::shared().reset();
}

void MyPushManager::setPushAdapter(std::shared_ptr<MyPushAdapter> adapter) {
    std::lock_guard<std::mutex> lock(_mutex);
    _adapter = std::move(adapter);
}

std::shared_ptr<MyPushAdapter> MyPushManager::adapter() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _adapter;
}
