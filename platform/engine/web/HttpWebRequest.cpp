#include "engine/web/HttpWebRequest.h"

#include "engine/web/WebException.h"
#include "net/HTTPURLResponse.h"
#include "net/URLRequest.h"
#include "net/URLResponseStream.h"

namespace engine::web {

namespace {

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

std::unique_ptr<HttpWebRequest> HttpWebRequest::Create(const std::string& address) {
    for (const char* scheme : {"http://", "https://"})
        if (startsWithNoCase(address, scheme) && address.size() > std::char_traits<char>::length(scheme))
            return std::unique_ptr<HttpWebRequest>(new HttpWebRequest(address));
    throw UriFormatException("Invalid URI: '" + address + "' is not an absolute http or https address.");
}

std::unique_ptr<HttpWebResponse> HttpWebRequest::GetResponse() {
    // The time-out bounds the whole exchange, as the class library's does; a load that
    // stalls ends no later than that either. 0 or less sets no bound of its own.
    const ns::TimeInterval seconds = timeoutMs_ / 1000.0;
    auto request = net::URLRequest::requestWithURLCachePolicyTimeoutInterval(
        net::URL::URLWithString(address_), net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData,
        seconds > 0 ? seconds : net::URLRequest::DefaultTimeoutInterval);
    request.setResourceTimeoutInterval(seconds > 0 ? seconds : 0);
    request.setMaximumRedirects(maxRedirects_);

    // Blocks this thread until the head of the answer is there; the body stays on the network
    // (bounded) until a StreamReader asks for it.
    std::shared_ptr<net::HTTPURLResponse> head;
    std::shared_ptr<ns::Error> error;
    auto body = net::URLResponseStream::open(request, &head, &error);
    if (!body || !head)
        throw WebException("The request failed: " +
                           (error ? error->localizedDescription() : std::string("no answer")));
    const long status = head->statusCode();
    if (status >= 400)
        throw WebException("The remote server returned an error: (" + std::to_string(status) + ").");
    return std::make_unique<HttpWebResponse>(static_cast<int>(status), std::move(body));
}

} // namespace engine::web
