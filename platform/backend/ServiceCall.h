#pragma once

#include "backend/Client.h"
#include "backend/Fault.h"
#include "foundation/Value.h"
#include "net/URLRequest.h"

#include <memory>
#include <optional>
#include <string>

namespace backend {

// One request to the service and its answer: what the persistence and the
// messaging services share.
namespace ServiceCall {

// The service's address for a path ("/api/..."), or nothing with the fault
// when the host is not set or not a URL.
std::optional<std::string> address(const Client::Credentials& credentials, const std::string& path,
                                   std::shared_ptr<Fault>* fault);

// A request to the address carrying the application's identifier and key in
// their headers; a JSON body when one is given (method POST).
net::URLRequest request(const Client::Credentials& credentials, const std::string& address,
                        const std::optional<ns::Value>& jsonBody = std::nullopt);

struct Answer {
    ns::Value body;               // the parsed JSON answer
    std::shared_ptr<Fault> fault; // or why there is none
};

// Sends the request and waits: a fault for a transport failure, a status
// that is not 2xx (the service's {"code", "message"} when it gave one) or an
// answer that is not JSON. Blocks the calling thread.
Answer send(const net::URLRequest& request);

} // namespace ServiceCall

} // namespace backend
