// Each test of the program starts as in a new process: the framework's shared
// managers are made afresh, the backend client starts unconfigured and the
// keychain forgets the key folder a test set, then the platform's shared state
// is reset.
#include "MyAppColors.h"
#include "MyAppDelegate.h"
#include "MyCoreDataManager.h"
#include "MyDataManager.h"
#include "MyLanguageManager.h"
#include "MyLateralMenuViewController.h"
#include "MyLocationManager.h"
#include "MyLoginManager.h"
#include "MyNetworkManager.h"
#include "MyPushManager.h"
#include "MyUpdateManager.h"

#include "backend/Client.h"
#include "foundation/RunLoop.h"
#include "security/Keychain.h"

#include "ui/tests/FreshProcess.h"

namespace {

void resetFramework() {
    MyAppDelegate::resetInstance();
    MyLateralMenuViewController::resetInstance();
    MyLoginManager::setSharedInstance(nullptr);
    MyPushManager::resetInstance();
    MyLocationManager::resetInstance();
    MyLanguageManager::resetInstance();
    MyAppColors::resetInstance();
    MyNetworkManager::resetInstance();
    MyUpdateManager::resetInstance();
    MyDataManager::resetInstance();
    MyCoreDataManager::resetInstance();
    backend::Client::sharedInstance().initAppIdAPIKey("", "");
    backend::Client::sharedInstance().setHostURL("");
    sec::resetKeyDirectory();
    ns::RunLoop::resetMainRunLoop();
}

const bool installed = freshprocess::install(resetFramework);

} // namespace
