/*
 * Answers app-wide questions about feature switches and stored yes/no flags, and opens or closes
 * the side menu. The flag getters and setters pass a key to flag() or setFlag(), which go to the
 * shared user defaults on each call, so this class caches nothing.
 */
#include "MySystem.h"

#include "MyLateralMenuViewController.h"
#include "MyUtils.h"

#include "foundation/UserDefaults.h"

#include <cstdint>
#include <string>

namespace {

// These strings are the storage keys themselves: changing one makes flags already saved under the
// old key read as NO.
const std::string kDownloadedEverythingOnce = "DOWNLOADED_EVERYTHING_ONCE";
const std::string kPasswordValidation = "KEY_PASSWORD_VALIDATION";
const std::string kAdminMode = "ADMIN_MODE";
const std::string kAutoCertificated = "KEY_AUTOCERTIFICATED";

// Any non-zero integer counts as set, not just the 1 that setFlag writes; the test is made on the
// low 32 bits.
bool flag(const std::string& key) {
    return static_cast<int32_t>(ns::UserDefaults::standardUserDefaults().integerForKey(key)) != 0;
}

void setFlag(const std::string& key, bool value) {
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setIntegerForKey(value ? 1 : 0, key);
    defaults.synchronize();
}

} // namespace

void MySystem::openLateralMenu() {
    // In a build without the menu, the controller's instance() is never reached from here.
    if (withLateralMenu())
        MyLateralMenuViewController::instance()->openMenu();
}

void MySystem::closeLateralMenu() {
    if (withLateralMenu())
        MyLateralMenuViewController::instance()->closeMenu();
}

ui::Color MySystem::getNavigationBarColor() {
    return MyUtils::colorFromHexString("2b64b0");
}

bool MySystem::isDownloadEverythingOnce() {
    return flag(kDownloadedEverythingOnce);
}
void MySystem::setDownloadEverythingOnce(bool value) {
    setFlag(kDownloadedEverythingOnce, value);
}
bool MySystem::isPasswordValidated() {
    return flag(kPasswordValidation);
}
void MySystem::setPasswordValidation(bool value) {
    setFlag(kPasswordValidation, value);
}
bool MySystem::isAdminMode() {
    return flag(kAdminMode);
}
void MySystem::setAdminMode(bool value) {
    setFlag(kAdminMode, value);
}
bool MySystem::isAutoCertificated() {
    return flag(kAutoCertificated);
}
void MySystem::setAutoCertificated(bool value) {
    setFlag(kAutoCertificated, value);
}
