#pragma once

#include "net/HTTPHeaderFields.h"
#include "net/URLResponse.h"

#include <optional>

namespace net {

// The head of an HTTP answer: status code and header fields. Made from the
// fields as received; the type and the announced length come from them.
class HTTPURLResponse : public URLResponse {
public:
    HTTPURLResponse(std::shared_ptr<net::URL> url, long statusCode, HTTPHeaderFields headerFields);

    long statusCode() const { return _statusCode; }
    const HTTPHeaderFields& allHeaderFields() const { return _headerFields; }
    std::optional<std::string> valueForHTTPHeaderField(const std::string& field) const {
        return valueOfHeaderField(_headerFields, field);
    }

    // A short lower-case text for a status code ("not found" for 404).
    static std::string localizedStringForStatusCode(long statusCode);

private:
    long _statusCode;
    HTTPHeaderFields _headerFields;
};

} // namespace net
