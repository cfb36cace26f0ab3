/*
 * Keeps the remembered credentials and hands out the one shared manager, which instance() makes on
 * first use. Saving goes through storePassword and reading through keychainPassword, so only those
 * two and passwordItem deal with the keychain. Creating the shared manager also runs the move of
 * an old password, before any caller can read one.
 */
#include "MyLoginManager.h"

#include "MyLocalizedText.h"

#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "security/Keychain.h"

#include <mutex>

namespace {

const std::string usernameKey = "KEY_LOGIN_USERNAME";
// Names both the keychain item's account and the old entry in the user defaults, so changing it
// loses sight of both.
const std::string passwordKey = "KEY_LOGIN_PASSWORD";

ns::Dictionary passwordItem() {
    return {{sec::Class, sec::ClassGenericPassword}, {sec::AttrAccount, passwordKey}};
}

// Creates the item or replaces its secret.
bool storePassword(const std::string& password) {
    ns::Data secret = ns::Data::fromString(password);
    // Updating comes first because the item usually exists after the first login; only a missing
    // item leads to an add, and any other status is logged and returned as false.
    sec::OSStatus status = sec::ItemUpdate(passwordItem(), {{sec::ValueData, secret}});
    if (status == sec::StatusItemNotFound) {
        ns::Dictionary attributes = passwordItem();
        attributes[sec::ValueData] = secret;
        status = sec::ItemAdd(attributes);
    }
    if (status != sec::StatusSuccess)
        ns::Log("Keychain error: %d", static_cast<int>(status));
    return status == sec::StatusSuccess;
}

// Gives nullopt when the item is missing, unreadable or not data, which differs from a stored
// empty password.
std::optional<std::string> keychainPassword() {
    ns::Dictionary query = passwordItem();
    query[sec::ReturnData] = true;
    ns::Value result;
    if (sec::ItemCopyMatching(query, &result) != sec::StatusSuccess || !result.isData())
        return std::nullopt;
    return result.asData().toString();
}

// A password an earlier installation kept in the clear moves into the
// keychain (unless the keychain already holds a newer one) and leaves the
// defaults file; it stays there only when the keychain cannot take it.
void movePasswordOutOfTheDefaults() {
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    if (defaults.objectForKey(passwordKey).isNull())
        return;
    auto old = defaults.stringForKey(passwordKey);
    // The order matters: storePassword runs only for a non-empty old value with no keychain
    // password, so a newer one is not overwritten. An empty or non-string entry falls through and
    // is just removed.
    if (old && !old->empty() && !keychainPassword() && !storePassword(*old))
        return;
    defaults.removeObjectForKey(passwordKey);
    defaults.synchronize();
}

} // namespace

namespace {

// Guards shared(), which takes no lock itself: hold this mutex for every access.
std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<MyLoginManager>& shared() {
    static std::shared_ptr<MyLoginManager> manager;
    return manager;
}

} // namespace

std::shared_ptr<MyLoginManager> MyLoginManager::instance() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    if (!shared()) {
        shared() = std::make_shared<MyLoginManager>();
        // Runs with the mutex held, and std::mutex is not recursive, so initialize() must not call
        // instance().
        shared()->initialize();
    }
    return shared();
}

void MyLoginManager::setSharedInstance(std::shared_ptr<MyLoginManager> manager) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    // The given manager is not initialized here. Passing null makes the next instance() create a
    // local one.
    shared() = std::move(manager);
}

void MyLoginManager::initialize() {
    _userLoggedIn = true;
    movePasswordOutOfTheDefaults();
}

void MyLoginManager::loginWithUsernameWithPasswordWithCompletion(const std::string& username,
                                                                 const std::string& password,
                                                                 const Completion& completion) {
    _userLoggedIn = true;
    saveUsername(username);
    // Both values are stored before the completion runs, so it can read them back through
    // getPassword().
    savePassword(password);
    if (completion)
        completion(nullptr);
}

void MyLoginManager::registertWithUsernameWithPasswordWithExtraDataWithCompletion(
    const std::string& username, const std::string& password, const ns::Value&,
    const Completion& completion) {
    loginWithUsernameWithPasswordWithCompletion(username, password, completion);
}

void MyLoginManager::recoverPasswordWithEmailWithCompletion(const std::string&,
                                                            const Completion& completion) {
    if (completion)
        completion(ns::Error::errorWithDomainCodeUserInfo(
            "MyLoginManager", 1,
            {{ns::LocalizedDescriptionKey, MyLocalizedText::localized("strlocLoginRecoveryNotAvailable")}}));
}

std::string MyLoginManager::getUsername() const {
    return ns::UserDefaults::standardUserDefaults().stringForKey(usernameKey).value_or("");
}

std::string MyLoginManager::getPassword() const {
    return keychainPassword().value_or("");
}

void MyLoginManager::saveUsername(const std::optional<std::string>& username) {
    if (!username)
        return;
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObjectForKey(*username, usernameKey);
    defaults.synchronize();
}

void MyLoginManager::savePassword(const std::optional<std::string>& password) {
    if (!password)
        return;
    // The result is dropped; a caller learns of a refused password by comparing getPassword() with
    // what it saved.
    storePassword(*password);
}
