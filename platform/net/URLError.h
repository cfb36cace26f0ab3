#pragma once

#include "foundation/Error.h"

#include <memory>
#include <string>

namespace net {

// The domain of the errors of URL loading.
inline constexpr const char* URLErrorDomain = "NSURLErrorDomain";

enum URLErrorCode : long {
    URLErrorUnknown = -1,
    URLErrorCancelled = -999,
    URLErrorBadURL = -1000,
    URLErrorTimedOut = -1001,
    URLErrorUnsupportedURL = -1002,
    URLErrorCannotFindHost = -1003,
    URLErrorCannotConnectToHost = -1004,
    URLErrorNetworkConnectionLost = -1005,
    URLErrorHTTPTooManyRedirects = -1007,
    URLErrorBadServerResponse = -1011,
    URLErrorDataLengthExceedsMaximum = -1103,
    URLErrorSecureConnectionFailed = -1200,
    URLErrorServerCertificateUntrusted = -1202,
};

// Builds the errors of URL loading: each carries its localised description
// and the failing address under ns::URLErrorFailingURLStringErrorKey.
class URLError {
public:
    static std::shared_ptr<ns::Error> errorWithCodeDescriptionFailingURL(long code,
                                                                         const std::string& description,
                                                                         const std::string& failingURL);

    // An answer that arrived whole but whose status is not a success (2xx):
    // code URLErrorBadServerResponse, description naming the status.
    static std::shared_ptr<ns::Error> errorWithHTTPStatusCodeFailingURL(long statusCode,
                                                                        const std::string& failingURL);

    static bool isSuccessStatusCode(long statusCode) { return statusCode >= 200 && statusCode < 300; }
};

} // namespace net
