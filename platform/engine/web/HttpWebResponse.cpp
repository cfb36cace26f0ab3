/*
 * Passes body bytes from the network stream to the reader and turns a failed read into an
 * IOException.
 */
#include "engine/web/HttpWebResponse.h"

#include "engine/web/WebException.h"
#include "net/URLResponseStream.h"

namespace engine::web {

HttpWebResponse::HttpWebResponse(int status, std::unique_ptr<net::URLResponseStream> body)
    : status_(status), body_(std::move(body)) {}

// Defined here because the header only forward-declares the stream, and unique_ptr needs the full
// type to delete it.
HttpWebResponse::~HttpWebResponse() = default;

int HttpWebResponse::readBody(char* buffer, int capacity) {
    if (!body_ || capacity <= 0)
        return 0;
    std::shared_ptr<ns::Error> error;
    const long n = body_->read(buffer, static_cast<std::size_t>(capacity), &error);
    if (n < 0)
        throw IOException("Unable to read data from the transport connection: " +
                          (error ? error->localizedDescription() : std::string("the load failed")));
    return static_cast<int>(n);
}

// Destroys the stream; later reads then return 0, just as at the end.
void HttpWebResponse::Close() {
    body_.reset();
}

} // namespace engine::web
