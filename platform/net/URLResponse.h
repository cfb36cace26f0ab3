#pragma once

#include "net/URL.h"

#include <cstdint>
#include <memory>
#include <string>

namespace net {

// The head of one answer: where it came from, its type and the length of the
// body it announces.
class URLResponse {
public:
    URLResponse(std::shared_ptr<net::URL> url, std::string MIMEType, int64_t expectedContentLength);
    virtual ~URLResponse() = default;

    const std::shared_ptr<net::URL>& URL() const { return _URL; }
    const std::string& MIMEType() const { return _MIMEType; }
    // The announced body length in bytes; -1 when the answer announces none.
    int64_t expectedContentLength() const { return _expectedContentLength; }

private:
    std::shared_ptr<net::URL> _URL;
    std::string _MIMEType;
    int64_t _expectedContentLength;
};

} // namespace net
