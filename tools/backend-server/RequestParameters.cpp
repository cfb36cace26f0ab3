/*
 * Reads query parameters of a request as checked values, throwing a Fault with status 400 for
 * unusable input.
 */
#include "RequestParameters.h"

#include "Fault.h"

#include <charconv>
#include <httplib.h>

namespace backendserver {

std::int64_t integerParameter(const httplib::Request& req, const std::string& name, std::int64_t fallback,
                              std::int64_t minimum, std::int64_t maximum) {
    if (!req.has_param(name)) {
        // The fallback is not checked against the range.
        return fallback;
    }
    const std::string text = req.get_param_value(name);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must span the whole text: "12x" parses as 12 but stops at the x, so it is
    // refused. A parameter present but empty is refused too, not replaced by the fallback.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < minimum ||
        value > maximum) {
        throw Fault(400, "bad parameter " + name + ": must be a whole number from " +
                             std::to_string(minimum) + " to " + std::to_string(maximum));
    }
    return value;
}

std::string requiredParameter(const httplib::Request& req, const std::string& name) {
    if (!req.has_param(name) || req.get_param_value(name).empty()) {
        throw Fault(400, "missing parameter " + name);
    }
    return req.get_param_value(name);
}

} // namespace backendserver
