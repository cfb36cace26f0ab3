#include "MyPushManager.h"

#include "foundation/SharedInstance.h"

namespace {

ns::SharedInstance<MyPushManager>& sharedMyPushManager() {
    static ns::SharedInstance<MyPushManager> shared;
    return shared;
}

} // namespace

std::shared_ptr<MyPushManager> MyPushManager::instance() {
    return sharedMyPushManager().get([] { return std::make_shared<MyPushManager>(); });
}

void MyPushManager::resetInstance() {
    sharedMyPushManager().reset();
}

void MyPushManager::setPushAdapter(std::shared_ptr<MyPushAdapter> adapter) {
    std::lock_guard<std::mutex> lock(_mutex);
    _adapter = std::move(adapter);
}

std::shared_ptr<MyPushAdapter> MyPushManager::adapter() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _adapter;
}
