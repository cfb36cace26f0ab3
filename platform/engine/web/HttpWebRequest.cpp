#include "engine/web/HttpWebRequest.h"

#include "engine/web/WebException.h"

#include <curl/curl.h>

#include <mutex>

namespace engine::web {

namespace {

// The one curl handle of a request, released on every path.
struct CurlHandle {
    CURL* h;
    CurlHandle() : h(curl_easy_init()) {}
    ~CurlHandle() {
        if (h)
            curl_easy_cleanup(h);
    }
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;
};

// The body is kept up to this size; a longer one fails the exchange.
constexpr std::size_t kMaxBody = 64u << 20;

std::size_t onData(char* data, std::size_t size, std::size_t n, void* user) {
    auto* body = static_cast<std::string*>(user);
    if (body->size() + size * n > kMaxBody)
        return 0;
    body->append(data, size * n);
    return size * n;
}

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

std::unique_ptr<HttpWebRequest> HttpWebRequest::Create(const std::string& address) {
    for (const char* scheme : {"http://", "https://"})
        if (startsWithNoCase(address, scheme) && address.size() > std::char_traits<char>::length(scheme))
            return std::unique_ptr<HttpWebRequest>(new HttpWebRequest(address));
    throw UriFormatException("Invalid URI: '" + address + "' is not an absolute http or https address.");
}

std::unique_ptr<HttpWebResponse> HttpWebRequest::GetResponse() {
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CurlHandle curl;
    if (!curl.h)
        throw WebException("cannot start a request");
    std::string body;
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl.h, CURLOPT_URL, address_.c_str());
    curl_easy_setopt(curl.h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.h, CURLOPT_FOLLOWLOCATION, maxRedirects_ > 0 ? 1L : 0L);
    curl_easy_setopt(curl.h, CURLOPT_MAXREDIRS, static_cast<long>(maxRedirects_));
    curl_easy_setopt(curl.h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs_));
    curl_easy_setopt(curl.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.h, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl.h, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl.h, CURLOPT_ERRORBUFFER, error);
    const CURLcode rc = curl_easy_perform(curl.h);
    if (rc != CURLE_OK)
        throw WebException(std::string("The request failed: ") + (error[0] ? error : curl_easy_strerror(rc)));
    long status = 0;
    curl_easy_getinfo(curl.h, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400)
        throw WebException("The remote server returned an error: (" + std::to_string(status) + ").");
    return std::make_unique<HttpWebResponse>(static_cast<int>(status), std::move(body));
}

} // namespace engine::web
