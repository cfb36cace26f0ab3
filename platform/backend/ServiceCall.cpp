#include "backend/ServiceCall.h"

#include "foundation/Format.h"
#include "net/HTTPURLResponse.h"
#include "net/URLConnection.h"
#include "net/URLError.h"

namespace backend::ServiceCall {

namespace {

std::shared_ptr<Fault> faultOfErrorAnswer(long status, const std::string& body, const std::string& address) {
    // The service describes its faults as {"code": <int>, "message": "<text>"}.
    auto value = ns::Value::fromJSON(body, nullptr);
    if (value && value->isDictionary() && (*value)["message"].isString() &&
        !(*value)["message"].asString().empty()) {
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
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    std::string whole = base + path;
    if (!net::URL::URLWithString(whole)) {
        if (fault)
            *fault = std::make_shared<Fault>("The backend host address is not a URL.");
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
    if (jsonBody) {
        request.setHTTPMethod("POST");
        request.setValueForHTTPHeaderField("application/json", "Content-Type");
        request.setHTTPBody(ns::Data::fromString(jsonBody->toJSON()));
    }
    return request;
}

Answer send(const net::URLRequest& request) {
    try {
        std::shared_ptr<net::URLResponse> response;
        std::shared_ptr<ns::Error> error;
        auto body = net::URLConnection::sendSynchronousRequestReturningResponseError(request, &response, &error);
        if (!body)
            return {{}, std::make_shared<Fault>(error ? error->localizedDescription() : "The request failed.")};
        auto http = std::dynamic_pointer_cast<net::HTTPURLResponse>(response);
        if (!http)
            return {{}, std::make_shared<Fault>("The backend gave no answer.")};
        std::string text = body->toString();
        if (!net::URLError::isSuccessStatusCode(http->statusCode()))
            return {{}, faultOfErrorAnswer(http->statusCode(), text, request.URL()->absoluteString())};
        std::string parseError;
        auto value = ns::Value::fromJSON(text, &parseError);
        if (!value)
            return {{}, std::make_shared<Fault>(ns::format("The backend's answer is not valid JSON: %@", parseError))};
        return {std::move(*value), nullptr};
    } catch (const std::exception& exception) {
        return {{}, std::make_shared<Fault>(ns::format("The backend's answer could not be read: %s", exception.what()))};
    }
}

} // namespace backend::ServiceCall
