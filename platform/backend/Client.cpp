/*
 * Keeps the credentials of the one shared client behind a mutex. Readers get a whole copy, so a
 * request being built is not touched by a later change of host or key.
 */
#include "backend/Client.h"

namespace backend {

Client& Client::sharedInstance() {
    static Client client;
    return client;
}

void Client::initAppIdAPIKey(const std::string& applicationId, const std::string& apiKey) {
    std::lock_guard<std::mutex> lock(_mutex);
    _credentials.applicationId = applicationId;
    _credentials.apiKey = apiKey;
}

void Client::setHostURL(const std::string& hostURL) {
    std::lock_guard<std::mutex> lock(_mutex);
    _credentials.hostURL = hostURL;
}

Client::Credentials Client::credentials() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _credentials;
}

} // namespace backend
