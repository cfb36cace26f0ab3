#include "backend/Table.h"

#include "backend/Client.h"
#include "foundation/DispatchQueue.h"
#include "foundation/Format.h"
#include "foundation/JSONReader.h"
#include "net/HTTPURLResponse.h"
#include "net/URLConnection.h"
#include "net/URLError.h"

namespace backend {

namespace {

// The outcome of one find: the page (an array of records), or the fault.
struct Page {
    ns::Array records;
    std::shared_ptr<Fault> fault;
};

std::shared_ptr<Fault> faultOfErrorAnswer(long status, std::string_view body, const std::string& address) {
    // The service describes its faults as {"code": <int>, "message": "<text>"}.
    auto value = ns::JSONReader::read(body, nullptr, Table::MaximumAnswerDepth);
    if (value && value->isDictionary() && (*value)["message"].isString() &&
        !(*value)["message"].asString().empty()) {
        long code = (*value)["code"].isNumber() ? static_cast<long>((*value)["code"].asInt64()) : status;
        return std::make_shared<Fault>((*value)["message"].asString(), code);
    }
    return std::make_shared<Fault>(
        net::URLError::errorWithHTTPStatusCodeFailingURL(status, address)->localizedDescription(), status);
}

Page pageOfAnswer(std::string_view body) {
    std::string parseError;
    auto value = ns::JSONReader::read(body, &parseError, Table::MaximumAnswerDepth);
    if (!value) {
        return {{}, std::make_shared<Fault>(ns::format("The backend's answer is not valid JSON: %@", parseError))};
    }
    if (!value->isArray()) {
        return {{}, std::make_shared<Fault>("The backend's answer is not a list of records.")};
    }
    for (const ns::Value& record : value->asArray()) {
        if (!record.isDictionary()) {
            return {{}, std::make_shared<Fault>("The backend's answer is not a list of records.")};
        }
    }
    return {value->releaseArray(), nullptr};
}

Page load(const net::URLRequest& request) {
    std::shared_ptr<net::URLResponse> response;
    std::shared_ptr<ns::Error> error;
    auto body = net::URLConnection::sendSynchronousRequestReturningResponseError(request, &response, &error);
    if (!body) {
        return {{}, std::make_shared<Fault>(error ? error->localizedDescription() : "The request failed.")};
    }
    auto http = std::dynamic_pointer_cast<net::HTTPURLResponse>(response);
    if (!http) {
        return {{}, std::make_shared<Fault>("The backend gave no answer.")};
    }
    // Read in place: the answer is in this one buffer only.
    std::string_view text(reinterpret_cast<const char*>(body->bytes()), body->length());
    if (!net::URLError::isSuccessStatusCode(http->statusCode())) {
        return {{}, faultOfErrorAnswer(http->statusCode(), text, request.URL()->absoluteString())};
    }
    return pageOfAnswer(text);
}

std::string findAddress(const std::string& hostURL, const std::string& table, const QueryBuilder& query) {
    std::string base = hostURL;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    std::string address = ns::format("%@/api/data/%@?pageSize=%d&offset=%d", base,
                                     net::URL::stringByAddingPercentEncoding(table), query.pageSize(),
                                     query.offset());
    if (query.whereClause()) {
        address += "&where=" + net::URL::stringByAddingPercentEncoding(*query.whereClause());
    }
    return address;
}

// The handlers move to the main queue: whatever they hold is released on
// the main thread, never on the thread that read the answer.
void deliver(Page page, Table::ResponseHandler response, Table::FaultHandler fault) {
    ns::DispatchQueue::main().async([page = std::move(page), response = std::move(response),
                                     fault = std::move(fault)]() mutable {
        if (page.fault) {
            if (fault) {
                fault(page.fault);
            }
        } else if (response) {
            response(page.records);
        }
    });
}

} // namespace

Table::Table(std::string name) : _name(std::move(name)) {}

void Table::find(const std::shared_ptr<QueryBuilder>& query, ResponseHandler response, FaultHandler fault) const {
    Client::Credentials credentials = Client::sharedInstance().credentials();
    if (credentials.hostURL.empty()) {
        deliver({{}, std::make_shared<Fault>("The backend host address is not set.")}, std::move(response),
                std::move(fault));
        return;
    }
    auto url = net::URL::URLWithString(findAddress(credentials.hostURL, _name, query ? *query : QueryBuilder()));
    if (!url) {
        deliver({{}, std::make_shared<Fault>("The backend host address is not a URL.")}, std::move(response),
                std::move(fault));
        return;
    }
    if (url->scheme() != "https" && !(url->scheme() == "http" && url->isLoopback())) {
        // The key would cross the network in clear text.
        deliver({{}, std::make_shared<Fault>(ns::format(
                         "The backend host %@ is not https: the application id and API key go over plain http "
                         "only to this machine (127.0.0.1, ::1 or localhost). Set BackendHost (or BACKEND_HOST, "
                         "--backend) to an https address.",
                         credentials.hostURL))},
                std::move(response), std::move(fault));
        return;
    }
    auto request = net::URLRequest::requestWithURLCachePolicyTimeoutInterval(
        url, net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, net::URLRequest::DefaultTimeoutInterval);
    request.setValueForHTTPHeaderField(credentials.applicationId, "X-Application-Id");
    request.setValueForHTTPHeaderField(credentials.apiKey, "X-Api-Key");
    request.setValueForHTTPHeaderField("application/json", "Accept");
    request.setFollowsRedirectsWithinOriginOnly(true);
    request.setMaximumResponseLength(MaximumAnswerLength);
    // The blocking load and the reading of the answer stay off the main thread.
    ns::DispatchQueue::global().async([request, response = std::move(response), fault = std::move(fault)]() mutable {
        Page page;
        try {
            page = load(request);
        } catch (const std::exception& exception) {
            page = {{}, std::make_shared<Fault>(ns::format("The backend's answer could not be read: %s", exception.what()))};
        }
        deliver(std::move(page), std::move(response), std::move(fault));
    });
}

} // namespace backend
