#pragma once

#include "backend/MessagingService.h"
#include "backend/PersistenceService.h"

#include <mutex>
#include <string>

namespace backend {

// The shared client of the backend service: initialised with the
// application's identifier and API key, then given the service's host
// address. The key travels only in a request header and is never logged.
class Client {
public:
    static Client& sharedInstance();

    void initAppIdAPIKey(const std::string& applicationId, const std::string& apiKey);
    void setHostURL(const std::string& hostURL);

    struct Credentials {
        std::string applicationId;
        std::string apiKey;
        std::string hostURL;
    };
    Credentials credentials() const;

    PersistenceService& persistenceService() { return _persistenceService; }
    MessagingService& messagingService() { return _messagingService; }

private:
    mutable std::mutex _mutex;
    Credentials _credentials;
    PersistenceService _persistenceService;
    MessagingService _messagingService;
};

} // namespace backend
