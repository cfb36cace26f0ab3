#include "MyPushManager.h"

std::shared_ptr<MyPushManager> MyPushManager::instance() {
    static std::shared_ptr<MyPushManager> shared = std::make_shared<MyPushManager>();
    return shared;
}

void MyPushManager::setPushAdapter(std::shared_ptr<MyPushAdapter> adapter) {
    std::lock_guard<std::mutex> lock(_mutex);
    _adapter = std::move(adapter);
}

std::shared_ptr<MyPushAdapter> MyPushManager::adapter() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _adapter;
}
