#pragma once

#include "backend/AnswerLimits.h"
#include "backend/Client.h"
#include "backend/Fault.h"
#include "foundation/Value.h"
#include "net/URLRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace backend {

// One request to the service and its answer: what the persistence and the
// messaging services share.
namespace ServiceCall {

// The service's address for a path ("/api/..."), or nothing with the fault
// when the host is not set or not a URL. The application id and API key go
// only over https, or over plain http to this machine: any other plain-http
// host is refused with a fault naming the setting.
std::optional<std::string> address(const Client::Credentials& credentials, const std::string& path,
                                   std::shared_ptr<Fault>* fault);

// A request to the address carrying the application's identifier and key in
// their headers; a JSON body when one is given (method POST). A redirect to
// another scheme, host or port is not followed (the load fails), and an
// answer longer than MaximumAnswerLength fails the load.
net::URLRequest request(const Client::Credentials& credentials, const std::string& address,
                        const std::optional<ns::Value>& jsonBody = std::nullopt);

struct Answer {
    ns::Value body;               // the parsed JSON answer
    std::shared_ptr<Fault> fault; // or why there is none
};

// Sends the request and waits: a fault for a transport failure, a status
// that is not 2xx (the service's {"code", "message"} when it gave one) or an
// answer that is not JSON or nests deeper than MaximumAnswerDepth. The
// answer is parsed in place from the one buffer it arrived in. Blocks the
// calling thread.
Answer send(const net::URLRequest& request);

// The same without blocking: the load waits on the network thread, and the
// completion gets the answer on the global queue, parsed there. Any number
// of calls may be on their way at once.
void sendAsynchronously(const net::URLRequest& request, std::function<void(Answer)> completion);

} // namespace ServiceCall

} // namespace backend
