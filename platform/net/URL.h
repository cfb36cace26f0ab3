#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace net {

// An absolute address ("scheme://host/path?query"). Made only from text that
// forms a URL; the text is kept as given.
class URL {
public:
    // The URL of the text, or empty when the text forms no absolute URL.
    static std::shared_ptr<URL> URLWithString(const std::string& text);

    const std::string& absoluteString() const { return _absoluteString; }
    const std::string& scheme() const { return _scheme; }
    const std::string& host() const { return _host; }
    // The port, the scheme's default one when the text names none (0 for a
    // scheme without a known default).
    int port() const { return _port; }

    // The address a reference (absolute, or relative such as a redirect's
    // "Location") names when read against this URL; empty when it forms none.
    std::shared_ptr<URL> URLByResolvingReference(const std::string& reference) const;
    // Same scheme, host and port (names compared without regard to case).
    bool hasSameOriginAs(const URL& other) const;
    // The host is this machine: "localhost", an address of 127.0.0.0/8 or ::1.
    bool isLoopback() const;

    // The text with every byte outside the unreserved characters of RFC 3986
    // (letters, digits, "-", ".", "_", "~") written as %XX, so that it can be
    // put into a path segment or a query value as it is.
    static std::string stringByAddingPercentEncoding(std::string_view text);

    URL(std::string absoluteString, std::string scheme, std::string host, int port = 0);

private:
    std::string _absoluteString;
    std::string _scheme;
    std::string _host;
    int _port = 0;
};

} // namespace net
