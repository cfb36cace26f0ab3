/*
 * Constructs requests; both factories forward to the one constructor, and the settings it does not
 * take keep the defaults from their member declarations.
 */
#include "net/URLRequest.h"

namespace net {

// A null url is accepted here; URLConnection's entry points check for it before loading.
URLRequest::URLRequest(std::shared_ptr<net::URL> url, URLRequestCachePolicy cachePolicy,
                       ns::TimeInterval timeoutInterval)
    : _URL(std::move(url)), _cachePolicy(cachePolicy), _timeoutInterval(timeoutInterval) {}

URLRequest URLRequest::requestWithURL(std::shared_ptr<net::URL> url) {
    return URLRequest(std::move(url));
}

URLRequest URLRequest::requestWithURLCachePolicyTimeoutInterval(std::shared_ptr<net::URL> url,
                                                                URLRequestCachePolicy cachePolicy,
                                                                ns::TimeInterval timeoutInterval) {
    return URLRequest(std::move(url), cachePolicy, timeoutInterval);
}

} // namespace net
