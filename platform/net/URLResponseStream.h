#pragma once

#include "foundation/Error.h"
#include "net/HTTPURLResponse.h"
#include "net/URLRequest.h"

#include <cstddef>
#include <memory>

namespace net {

class Transfer;

// A load whose answer is taken on the calling thread as it arrives: open blocks until the head
// of the final answer (after redirects) is there, read hands the body over piece by piece.
// At most BufferLimit bytes wait for the reader; beyond that the load pauses until it reads,
// so a body without end costs bounded memory. Closing (or destroying) stops the load.
// One thread uses a stream; the load itself runs on the network thread.
class URLResponseStream {
public:
    static constexpr std::size_t BufferLimit = 64 * 1024;

    // The open stream with *response set, or null with *error set when the load failed before
    // its answer's head (no connection, time-out, too many redirects...).
    static std::unique_ptr<URLResponseStream> open(const URLRequest& request,
                                                   std::shared_ptr<HTTPURLResponse>* response,
                                                   std::shared_ptr<ns::Error>* error);
    ~URLResponseStream();
    URLResponseStream(const URLResponseStream&) = delete;
    URLResponseStream& operator=(const URLResponseStream&) = delete;

    // Blocks until body bytes are there, the body has ended or the load has failed; copies up to
    // capacity of the bytes there and answers how many: 0 at the end of the body (or after
    // close), -1 with *error set when the load failed.
    long read(void* buffer, std::size_t capacity, std::shared_ptr<ns::Error>* error);
    void close();

private:
    struct Shared;
    URLResponseStream(std::shared_ptr<Shared> shared, std::shared_ptr<Transfer> transfer);

    std::shared_ptr<Shared> _shared;
    std::shared_ptr<Transfer> _transfer;
};

} // namespace net
