#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "net/HTTPHeaderFields.h"
#include "net/URL.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace net {

enum class URLRequestCachePolicy {
    UseProtocolCachePolicy,
    ReloadIgnoringLocalCacheData,
};

// What to load: address, method, header fields, body, the time-out (the
// longest a load may stay without any progress before it fails), an optional
// bound on the whole load and the number of redirects followed.
// This layer keeps no cache, so every request loads from the source whatever
// its cache policy.
class URLRequest {
public:
    static constexpr ns::TimeInterval DefaultTimeoutInterval = 60;
    static constexpr int DefaultMaximumRedirects = 16;

    explicit URLRequest(std::shared_ptr<net::URL> url = nullptr,
                        URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::UseProtocolCachePolicy,
                        ns::TimeInterval timeoutInterval = DefaultTimeoutInterval);

    static URLRequest requestWithURL(std::shared_ptr<net::URL> url);
    static URLRequest requestWithURLCachePolicyTimeoutInterval(std::shared_ptr<net::URL> url,
                                                               URLRequestCachePolicy cachePolicy,
                                                               ns::TimeInterval timeoutInterval);

    const std::shared_ptr<net::URL>& URL() const { return _URL; }
    URLRequestCachePolicy cachePolicy() const { return _cachePolicy; }
    ns::TimeInterval timeoutInterval() const { return _timeoutInterval; }
    void setTimeoutInterval(ns::TimeInterval interval) { _timeoutInterval = interval; }

    // The longest the whole load may take, redirects included, however steadily
    // it progresses; 0 (the default) sets no such bound.
    ns::TimeInterval resourceTimeoutInterval() const { return _resourceTimeoutInterval; }
    void setResourceTimeoutInterval(ns::TimeInterval interval) { _resourceTimeoutInterval = interval; }

    // Redirects followed at most; one more fails the load with
    // URLErrorHTTPTooManyRedirects (with 0, any redirect does).
    int maximumRedirects() const { return _maximumRedirects; }
    void setMaximumRedirects(int count) { _maximumRedirects = count; }

    // Redirects to another scheme, host or port than the request's own are
    // not followed when set: the redirect answer itself ends the load, as a
    // refused redirect does on the platform, and nothing is sent to the other
    // origin (header fields carrying credentials stay where they were meant to go).
    bool followsRedirectsWithinOriginOnly() const { return _redirectsWithinOriginOnly; }
    void setFollowsRedirectsWithinOriginOnly(bool only) { _redirectsWithinOriginOnly = only; }

    // The most bytes one answer's body may hold; beyond it the load fails
    // with URLErrorDataLengthExceedsMaximum. 0 (the default) sets no bound.
    int64_t maximumResponseLength() const { return _maximumResponseLength; }
    void setMaximumResponseLength(int64_t length) { _maximumResponseLength = length; }

    // "GET" unless set.
    const std::string& HTTPMethod() const { return _HTTPMethod; }
    void setHTTPMethod(std::string method) { _HTTPMethod = std::move(method); }

    // Header fields by name; names compare without regard to case, and
    // setting a field again replaces its value.
    const HTTPHeaderFields& allHTTPHeaderFields() const { return _headerFields; }
    void setValueForHTTPHeaderField(const std::string& value, const std::string& field) {
        _headerFields[field] = value;
    }
    std::optional<std::string> valueForHTTPHeaderField(const std::string& field) const {
        return valueOfHeaderField(_headerFields, field);
    }

    const ns::Data& HTTPBody() const { return _HTTPBody; }
    void setHTTPBody(ns::Data body) { _HTTPBody = std::move(body); }

private:
    std::shared_ptr<net::URL> _URL;
    URLRequestCachePolicy _cachePolicy;
    ns::TimeInterval _timeoutInterval;
    ns::TimeInterval _resourceTimeoutInterval = 0;
    int _maximumRedirects = DefaultMaximumRedirects;
    bool _redirectsWithinOriginOnly = false;
    int64_t _maximumResponseLength = 0;
    std::string _HTTPMethod = "GET";
    HTTPHeaderFields _headerFields;
    ns::Data _HTTPBody;
};

} // namespace net
