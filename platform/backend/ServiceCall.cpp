/*
 * Turns credentials and a path into a request, sends it, and turns whatever comes back into one
 * Answer: a JSON value or a fault. Callers first get a checked address, then build the request
 * with it, then send it, blocking or with a completion. Both ways of sending end in the same
 * reading of the answer, so they report failures alike.
 */
#include "backend/ServiceCall.h"

#include "foundation/DispatchQueue.h"
#include "foundation/Format.h"
#include "foundation/JSONReader.h"
#include "net/HTTPURLResponse.h"
#include "net/URLConnection.h"
#include "net/URLError.h"

namespace backend::ServiceCall {

namespace {

std::shared_ptr<Fault> faultOfErrorAnswer(long status, std::string_view body, const std::string& address) {
    // The service describes its faults as {"code": <int>, "message": "<text>"}.
    auto value = ns::JSONReader::read(body, nullptr, MaximumAnswerDepth);
    // Used only when there is a message to show; an error body of any other shape falls through to
    // a text made from the HTTP status.
    if (value && value->isDictionary() && (*value)["message"].isString() &&
        !(*value)["message"].asString().empty()) {
        // The service's own code wins over the status: a 400 with code 1001 in its body is
        // reported as 1001, and one without a numeric code as 400.
        long code = (*value)["code"].isNumber() ? static_cast<long>((*value)["code"].asInt64()) : status;
        return std::make_shared<Fault>((*value)["message"].asString(), code);
    }
    return std::make_shared<Fault>(
        net::URLError::errorWithHTTPStatusCodeFailingURL(status, address)->localizedDescription(), status);
}

} // namespace

std::optional<std::string> address(const Client::Credentials& credentials, const std::string& path,
                                   std::shared_ptr<Fault>* fault) {
    if (credentials.hostURL.empty()) {
        if (fault)
            *fault = std::make_shared<Fault>("The backend host address is not set.");
        return std::nullopt;
    }
    std::string base = credentials.hostURL;
    // Paths start with a slash, so a host ending in one or more would otherwise give a double
    // slash where the two join.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    std::string whole = base + path;
    auto url = net::URL::URLWithString(whole);
    if (!url) {
        if (fault)
            *fault = std::make_shared<Fault>("The backend host address is not a URL.");
        return std::nullopt;
    }
    // Checked here, before a request exists, because each request carries the key in a header.
    // Plain http passes only for a loopback host.
    if (url->scheme() != "https" && !(url->scheme() == "http" && url->isLoopback())) {
        // The key would cross the network in clear text.
        if (fault)
            *fault = std::make_shared<Fault>(ns::format(
                "The backend host %@ is not https: the application id and API key go over plain http "
                "only to this machine (127.0.0.1, ::1 or localhost). Set BackendHost (or BACKEND_HOST, "
                "--backend) to an https address.",
                credentials.hostURL));
        return std::nullopt;
    }
    return whole;
}

net::URLRequest request(const Client::Credentials& credentials, const std::string& address,
                        const std::optional<ns::Value>& jsonBody) {
    auto request = net::URLRequest::requestWithURLCachePolicyTimeoutInterval(
        net::URL::URLWithString(address), net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData,
        net::URLRequest::DefaultTimeoutInterval);
    request.setValueForHTTPHeaderField(credentials.applicationId, "X-Application-Id");
    request.setValueForHTTPHeaderField(credentials.apiKey, "X-Api-Key");
    request.setValueForHTTPHeaderField("application/json", "Accept");
    // The key headers are set on the request itself, so a redirect to another origin must not be
    // followed with them.
    request.setFollowsRedirectsWithinOriginOnly(true);
    request.setMaximumResponseLength(MaximumAnswerLength);
    // A body makes the call a POST; without one the request keeps its default method.
    if (jsonBody) {
        request.setHTTPMethod("POST");
        request.setValueForHTTPHeaderField("application/json", "Content-Type");
        request.setHTTPBody(ns::Data::fromString(jsonBody->toJSON()));
    }
    return request;
}

namespace {

Answer answerOf(const net::URLRequest& request, const std::shared_ptr<net::URLResponse>& response,
                const std::optional<ns::Data>& body, const std::shared_ptr<ns::Error>& error) {
    // Exceptions raised while reading become a fault, so callers have one way to learn of a
    // failure and an asynchronous completion still gets its answer.
    try {
        // The address tried (without its query) tells a wrong --backend, a server that is down or
        // the table that failed.
        std::string tried = request.URL() ? request.URL()->absoluteString() : std::string();
        // With no query, find gives npos and the whole address is kept.
        tried = tried.substr(0, tried.find('?'));
        // No body at all means that the transport failed. The fault keeps code 0, which sets it
        // apart from a failure the service reported.
        if (!body)
            return {{},
                    std::make_shared<Fault>(ns::format(
                        "%@ (%@)", error ? error->localizedDescription() : "The request failed.", tried))};
        auto http = std::dynamic_pointer_cast<net::HTTPURLResponse>(response);
        if (!http)
            return {{}, std::make_shared<Fault>("The backend gave no answer.")};
        // Read in place: the answer is in this one buffer only.
        std::string_view text(reinterpret_cast<const char*>(body->bytes()), body->length());
        // The status is judged before the body is parsed as an answer, so an error page that is
        // not JSON is reported by its status and not as bad JSON.
        if (!net::URLError::isSuccessStatusCode(http->statusCode())) {
            auto fault = faultOfErrorAnswer(http->statusCode(), text, request.URL()->absoluteString());
            return {
                {},
                std::make_shared<Fault>(ns::format("%@ (%@)", fault->message(), tried), fault->faultCode())};
        }
        std::string parseError;
        auto value = ns::JSONReader::read(text, &parseError, MaximumAnswerDepth);
        if (!value)
            return {{},
                    std::make_shared<Fault>(
                        ns::format("The backend's answer is not valid JSON: %@", parseError))};
        // Any valid JSON is accepted here; whether it has the expected fields is left to the
        // caller.
        return {std::move(*value), nullptr};
    } catch (const std::exception& exception) {
        return {{},
                std::make_shared<Fault>(
                    ns::format("The backend's answer could not be read: %s", exception.what()))};
    }
}

} // namespace

Answer send(const net::URLRequest& request) {
    std::shared_ptr<net::URLResponse> response;
    std::shared_ptr<ns::Error> error;
    auto body = net::URLConnection::sendSynchronousRequestReturningResponseError(request, &response, &error);
    return answerOf(request, response, body, error);
}

// The request is captured by value, because it is needed to word a fault after this function has
// returned. The completion runs on a global queue, so a caller that needs the main queue must go
// there itself.
void sendAsynchronously(const net::URLRequest& request, std::function<void(Answer)> completion) {
    net::URLConnection::sendAsynchronousRequestQueueCompletionHandler(
        request, ns::DispatchQueue::global(),
        [request, completion = std::move(completion)](
            std::shared_ptr<net::URLResponse> response, std::optional<ns::Data> body,
            std::shared_ptr<ns::Error> error) { completion(answerOf(request, response, body, error)); });
}

} // namespace backend::ServiceCall
