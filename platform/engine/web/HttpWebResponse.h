#pragma once

#include <memory>

namespace net {
class URLResponseStream;
}

namespace engine::web {

// The answer to an HttpWebRequest: its status code, and its body as a stream that is read only
// as far as a StreamReader asks (the rest of the body is never loaded). Close stops the load.
class HttpWebResponse {
public:
    HttpWebResponse(int status, std::unique_ptr<net::URLResponseStream> body);
    ~HttpWebResponse();
    int StatusCode() const { return status_; }
    // Up to capacity body bytes, blocking until some are there: 0 at the end (or after Close).
    // A failed load raises IOException.
    int readBody(char* buffer, int capacity);
    void Close();

private:
    int status_;
    std::unique_ptr<net::URLResponseStream> body_;
};

} // namespace engine::web
