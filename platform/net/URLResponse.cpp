/*
 * Moves the address and type into the response and stores the length unchecked.
 */
#include "net/URLResponse.h"

namespace net {

URLResponse::URLResponse(std::shared_ptr<net::URL> url, std::string MIMEType, int64_t expectedContentLength)
    : _URL(std::move(url)), _MIMEType(std::move(MIMEType)), _expectedContentLength(expectedContentLength) {}

} // namespace net
