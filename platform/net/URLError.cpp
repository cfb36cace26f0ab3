/*
 * Builds the errors of URL loading, which share one domain and one user info layout. The HTTP
 * status variant only words a description and hands it to the general builder.
 */
#include "net/URLError.h"

#include "foundation/Format.h"
#include "net/HTTPURLResponse.h"

namespace net {

std::shared_ptr<ns::Error> URLError::errorWithCodeDescriptionFailingURL(long code,
                                                                        const std::string& description,
                                                                        const std::string& failingURL) {
    ns::Dictionary userInfo;
    userInfo[ns::LocalizedDescriptionKey] = description;
    userInfo[ns::URLErrorFailingURLStringErrorKey] = failingURL;
    return ns::Error::errorWithDomainCodeUserInfo(URLErrorDomain, code, userInfo);
}

// The status survives only in the description: 404 and 500 both get the same code. The status is
// not checked here, so callers test isSuccessStatusCode first.
std::shared_ptr<ns::Error> URLError::errorWithHTTPStatusCodeFailingURL(long statusCode,
                                                                       const std::string& failingURL) {
    return errorWithCodeDescriptionFailingURL(
        URLErrorBadServerResponse,
        ns::format("The server answered with HTTP status %ld (%@).", statusCode,
                   HTTPURLResponse::localizedStringForStatusCode(statusCode)),
        failingURL);
}

} // namespace net
