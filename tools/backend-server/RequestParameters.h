#pragma once

#include <cstdint>
#include <string>

namespace httplib {
struct Request;
} // namespace httplib

namespace backendserver {

// The query parameters of the API and control routes.

// A whole number parameter from minimum to maximum, or `fallback` when
// absent; Fault 400 naming the range for anything else.
std::int64_t integerParameter(const httplib::Request& req, const std::string& name, std::int64_t fallback,
                              std::int64_t minimum, std::int64_t maximum);
// The parameter's text; Fault 400 when it is absent or empty.
std::string requiredParameter(const httplib::Request& req, const std::string& name);

} // namespace backendserver
