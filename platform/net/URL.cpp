#include "net/URL.h"

#include <curl/curl.h>

namespace net {

namespace {

struct URLHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using URLHandle = std::unique_ptr<CURLU, URLHandleDeleter>;

std::string part(CURLU* handle, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(handle, which, &text, 0) != CURLUE_OK || text == nullptr) {
        return {};
    }
    std::string result(text);
    curl_free(text);
    return result;
}

} // namespace

URL::URL(std::string absoluteString, std::string scheme, std::string host)
    : _absoluteString(std::move(absoluteString)), _scheme(std::move(scheme)), _host(std::move(host)) {}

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
    return std::make_shared<URL>(text, part(handle.get(), CURLUPART_SCHEME), part(handle.get(), CURLUPART_HOST));
}

std::string URL::stringByAddingPercentEncoding(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            result.push_back(static_cast<char>(c));
        } else {
            result.push_back('%');
            result.push_back(hex[c >> 4]);
            result.push_back(hex[c & 0x0F]);
        }
    }
    return result;
}

} // namespace net
