/*
 * Parses, resolves and compares addresses, leaving the syntax to libcurl's URL API. Text is set on
 * a short-lived CURLU handle, and the scheme, host and port read back from it are copied into a
 * URL, so no URL keeps a handle. A parse that fails gives a null pointer, not a half-filled
 * object. The origin and loopback checks then work on the stored strings alone.
 */
#include "net/URL.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace net {

namespace {

struct URLHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using URLHandle = std::unique_ptr<CURLU, URLHandleDeleter>;

// libcurl allocates the text, so it is copied and given back with curl_free; a part the address
// lacks comes out as an empty string.
std::string part(CURLU* handle, CURLUPart which, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(handle, which, &text, flags) != CURLUE_OK || text == nullptr) {
        return {};
    }
    std::string result(text);
    curl_free(text);
    return result;
}

std::shared_ptr<URL> urlOfHandle(CURLU* handle, std::string text) {
    std::string port = part(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    return std::make_shared<URL>(std::move(text), part(handle, CURLUPART_SCHEME),
                                 part(handle, CURLUPART_HOST), port.empty() ? 0 : std::atoi(port.c_str()));
}

std::string lowercase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

URL::URL(std::string absoluteString, std::string scheme, std::string host, int port)
    : _absoluteString(std::move(absoluteString)), _scheme(std::move(scheme)), _host(std::move(host)),
      _port(port) {}

std::shared_ptr<URL> URL::URLByResolvingReference(const std::string& reference) const {
    URLHandle handle(curl_url());
    if (!handle ||
        curl_url_set(handle.get(), CURLUPART_URL, _absoluteString.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
            CURLUE_OK ||
        curl_url_set(handle.get(), CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return nullptr;
    }
    return urlOfHandle(handle.get(), part(handle.get(), CURLUPART_URL));
}

bool URL::hasSameOriginAs(const URL& other) const {
    return lowercase(_scheme) == lowercase(other._scheme) && lowercase(_host) == lowercase(other._host) &&
           _port == other._port;
}

bool URL::isLoopback() const {
    std::string host = lowercase(_host);
    if (host == "localhost" || host == "[::1]" || host == "::1") {
        return true;
    }
    // A dotted IPv4 address of 127.0.0.0/8 (libcurl gives addresses in this form).
    if (host.compare(0, 4, "127.") != 0) {
        return false;
    }
    int parts = 0;
    size_t start = 0;
    while (start <= host.size()) {
        size_t end = std::min(host.find('.', start), host.size());
        // An empty part, as after a trailing dot, fails here; the three-digit limit also keeps
        // atoi within its range.
        if (end == start || end - start > 3 || host.find_first_not_of("0123456789", start) < end ||
            std::atoi(host.c_str() + start) > 255) {
            return false;
        }
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

std::shared_ptr<URL> URL::URLWithString(const std::string& text) {
    if (text.empty()) {
        return nullptr;
    }
    URLHandle handle(curl_url());
    if (!handle) {
        return nullptr;
    }
    // Any scheme forms a URL; what can be loaded is the connection's business.
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return nullptr;
    }
    return urlOfHandle(handle.get(), text);
}

std::string URL::stringByAddingPercentEncoding(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            result.push_back(static_cast<char>(c));
        } else {
            result.push_back('%');
            // c is unsigned, so the shift yields 0 to 15: the byte 0xC3 becomes "%C3".
            result.push_back(hex[c >> 4]);
            result.push_back(hex[c & 0x0F]);
        }
    }
    return result;
}

} // namespace net
