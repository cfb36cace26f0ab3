#pragma once

#include "engine/web/HttpWebResponse.h"

#include <memory>
#include <string>

namespace engine::web {

// A synchronous HTTP GET in the manner of the class library's web request: GetResponse blocks
// the calling thread until the head of the answer is there (or the time-out passes) and raises
// WebException on failure; the body is read from the response as far as a reader asks.
class HttpWebRequest {
public:
    // Raises UriFormatException unless the address is an absolute http:// or https:// address.
    static std::unique_ptr<HttpWebRequest> Create(const std::string& address);

    const std::string& address() const { return address_; }
    // Whole exchange time-out in milliseconds (default 100 s, as the class library's).
    int timeout() const { return timeoutMs_; }
    void setTimeout(int ms) { timeoutMs_ = ms; }
    // Redirects followed at most (default 50); only to http and https. One more fails.
    int maximumAutomaticRedirections() const { return maxRedirects_; }
    void setMaximumAutomaticRedirections(int n) { maxRedirects_ = n; }

    std::unique_ptr<HttpWebResponse> GetResponse();

private:
    explicit HttpWebRequest(std::string address) : address_(std::move(address)) {}
    std::string address_;
    int timeoutMs_ = 100000;
    int maxRedirects_ = 50;
};

} // namespace engine::web
