#pragma once

#include "foundation/Error.h"
#include "foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The login state and the remembered credentials: the user name in the user
// defaults ("KEY_LOGIN_USERNAME"), the password in the keychain (item
// "KEY_LOGIN_PASSWORD"). Every operation completes locally and at once; no
// server is asked. Main thread only.
class MyLoginManager {
public:
    using Completion = std::function<void(const std::shared_ptr<ns::Error>& error)>;

    static std::shared_ptr<MyLoginManager> instance();
    // A manager that asks a server (or a test's) takes the local one's place.
    static void setSharedInstance(std::shared_ptr<MyLoginManager> manager);
    virtual ~MyLoginManager() = default;

    // Logged in from the start; a password an earlier installation left in
    // the user defaults moves into the keychain.
    void initialize();
    bool mustLoginBeforeEnterApp() const { return false; }
    bool isLogged() const { return _userLoggedIn; }

    // Records both values and reports success before returning.
    virtual void loginWithUsernameWithPasswordWithCompletion(const std::string& username,
                                                             const std::string& password,
                                                             const Completion& completion);
    // The same as a login; the extra data is not used.
    virtual void registertWithUsernameWithPasswordWithExtraDataWithCompletion(const std::string& username,
                                                                              const std::string& password,
                                                                              const ns::Value& extraData,
                                                                              const Completion& completion);
    // Nothing is sent from here, so this reports the error that recovery is
    // not available, before returning.
    virtual void recoverPasswordWithEmailWithCompletion(const std::string& email,
                                                        const Completion& completion);

    // The remembered values, or "".
    std::string getUsername() const;
    std::string getPassword() const;
    // Nothing for a missing value; else stored and written through at once.
    void saveUsername(const std::optional<std::string>& username);
    void savePassword(const std::optional<std::string>& password);

private:
    bool _userLoggedIn = false;
};
