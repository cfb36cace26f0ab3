#include "backend/Table.h"

#include "backend/Client.h"
#include "backend/ServiceCall.h"
#include "foundation/DispatchQueue.h"
#include "foundation/Format.h"
#include "net/URL.h"

namespace backend {

namespace {

// The outcome of one find: the page (an array of records), or the fault.
struct Page {
    ns::Array records;
    std::shared_ptr<Fault> fault;
};

// A page is an array of records, each a dictionary.
Page pageOfAnswer(ServiceCall::Answer answer) {
    if (answer.fault)
        return {{}, std::move(answer.fault)};
    if (!answer.body.isArray())
        return {{}, std::make_shared<Fault>("The backend's answer is not a list of records.")};
    for (const ns::Value& record : answer.body.asArray())
        if (!record.isDictionary())
            return {{}, std::make_shared<Fault>("The backend's answer is not a list of records.")};
    return {answer.body.releaseArray(), nullptr};
}

std::string findPath(const std::string& table, const QueryBuilder& query) {
    std::string path =
        ns::format("/api/data/%@?pageSize=%d&offset=%d", net::URL::stringByAddingPercentEncoding(table),
                   query.pageSize(), query.offset());
    if (query.whereClause()) {
        path += "&where=" + net::URL::stringByAddingPercentEncoding(*query.whereClause());
    }
    return path;
}

// The handlers move to the main queue: whatever they hold is released on
// the main thread, never on the thread that read the answer.
void deliver(Page page, Table::ResponseHandler response, Table::FaultHandler fault) {
    ns::DispatchQueue::main().async(
        [page = std::move(page), response = std::move(response), fault = std::move(fault)]() mutable {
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

void Table::find(const std::shared_ptr<QueryBuilder>& query, ResponseHandler response,
                 FaultHandler fault) const {
    Client::Credentials credentials = Client::sharedInstance().credentials();
    std::shared_ptr<Fault> addressFault;
    auto address =
        ServiceCall::address(credentials, findPath(_name, query ? *query : QueryBuilder()), &addressFault);
    if (!address) {
        deliver({{}, addressFault}, std::move(response), std::move(fault));
        return;
    }
    auto request = ServiceCall::request(credentials, *address);
    // The load and the reading of the answer stay off the main thread, and
    // hold no thread while they wait for the service.
    ServiceCall::sendAsynchronously(request, [response = std::move(response),
                                              fault = std::move(fault)](ServiceCall::Answer answer) mutable {
        deliver(pageOfAnswer(std::move(answer)), std::move(response), std::move(fault));
    });
}

} // namespace backend
