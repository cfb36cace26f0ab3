/*
 * Derives the media type and the announced length of an HTTP answer from its header fields, and
 * turns status codes into short texts. Both values are worked out once, on construction, and
 * passed to the base class.
 */
#include "net/HTTPURLResponse.h"

#include <cctype>
#include <charconv>

namespace net {

namespace {

// Gives the type without parameters: "Text/HTML; charset=utf-8" becomes "text/html". A missing
// field gives an empty string.
std::string mimeTypeOf(const HTTPHeaderFields& fields) {
    auto it = fields.find("Content-Type");
    if (it == fields.end()) {
        return {};
    }
    std::string type = trimmedHeaderText(it->second.substr(0, it->second.find(';')));
    for (char& c : type) {
        // tolower is undefined for negative values, which a plain char may hold, hence the
        // unsigned step.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return type;
}

// Returns -1 for an unknown length: no field, no number, a negative or an overflowing one.
int64_t contentLengthOf(const HTTPHeaderFields& fields) {
    auto it = fields.find("Content-Length");
    if (it == fields.end()) {
        return -1;
    }
    std::string text = trimmedHeaderText(it->second);
    int64_t length = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // from_chars stops at the first character that does not fit, so the end is checked too:
    // "12abc" or "12, 12" is refused, not read as 12.
    if (error != std::errc() || end != text.data() + text.size() || length < 0) {
        return -1;
    }
    return length;
}

} // namespace

// The base is initialised before the members, so the fields are read before the last initialiser
// moves them away.
HTTPURLResponse::HTTPURLResponse(std::shared_ptr<net::URL> url, long statusCode,
                                 HTTPHeaderFields headerFields)
    : URLResponse(std::move(url), mimeTypeOf(headerFields), contentLengthOf(headerFields)),
      _statusCode(statusCode), _headerFields(std::move(headerFields)) {}

std::string HTTPURLResponse::localizedStringForStatusCode(long statusCode) {
    switch (statusCode) {
    case 200:
        return "no error";
    case 201:
        return "created";
    case 204:
        return "no content";
    case 301:
        return "moved permanently";
    case 302:
        return "found";
    case 304:
        return "not modified";
    case 400:
        return "bad request";
    case 401:
        return "unauthorized";
    case 403:
        return "forbidden";
    case 404:
        return "not found";
    case 405:
        return "method not allowed";
    case 408:
        return "request timed out";
    case 429:
        return "too many requests";
    case 500:
        return "internal server error";
    case 502:
        return "bad gateway";
    case 503:
        return "service unavailable";
    case 504:
        return "gateway timed out";
    default:
        break;
    }
    // Codes without a text of their own are described by their hundred: 418 gives "client error".
    if (statusCode >= 100 && statusCode < 200)
        return "informational";
    if (statusCode >= 200 && statusCode < 300)
        return "success";
    if (statusCode >= 300 && statusCode < 400)
        return "redirected";
    if (statusCode >= 400 && statusCode < 500)
        return "client error";
    if (statusCode >= 500 && statusCode < 600)
        return "server error";
    return "unknown status";
}

} // namespace net
