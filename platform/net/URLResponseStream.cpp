/*
 * Turns a transfer that pushes its events into a stream that the caller pulls from. The callbacks
 * set up in open fill Shared under its mutex; open sleeps on the same Shared until a final head or
 * the end is there, and read takes bytes out of it and wakes a paused transfer. The callbacks own
 * Shared jointly with the stream, so they stay valid after the stream is gone. Once close has
 * given up the transfer, read answers 0.
 */
#include "net/URLResponseStream.h"

#include "net/NetworkThread.h"
#include "net/Transfer.h"
#include "net/URLConnection.h"
#include "net/URLError.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

namespace net {

// What the network thread hands to the reader, under one lock.
struct URLResponseStream::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::shared_ptr<HTTPURLResponse> head; // the last head seen
    bool headIsFinal = false;
    std::deque<char> bytes;
    bool paused = false;
    bool finished = false;
    std::shared_ptr<ns::Error> error;
};

namespace {

// A head that libcurl answers by loading its Location next.
bool isFollowedRedirect(const HTTPURLResponse& head) {
    const long status = head.statusCode();
    // A 302 with a Location is followed, so open goes on waiting; a 302 without one, or a 304,
    // counts as the final answer.
    return status >= 300 && status < 400 && status != 304 &&
           head.valueForHTTPHeaderField("Location").has_value();
}

} // namespace

URLResponseStream::URLResponseStream(std::shared_ptr<Shared> shared, std::shared_ptr<Transfer> transfer)
    : _shared(std::move(shared)), _transfer(std::move(transfer)) {}

URLResponseStream::~URLResponseStream() {
    close();
}

std::unique_ptr<URLResponseStream> URLResponseStream::open(const URLRequest& request,
                                                           std::shared_ptr<HTTPURLResponse>* response,
                                                           std::shared_ptr<ns::Error>* error) {
    if (!request.URL()) {
        if (error != nullptr)
            *error = URLError::errorWithCodeDescriptionFailingURL(URLErrorBadURL, "bad URL", "");
        return nullptr;
    }
    auto shared = std::make_shared<Shared>();
    Transfer::Events events;
    events.didReceiveResponse = [shared](std::shared_ptr<HTTPURLResponse> head) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        // Judged before the move in the next step leaves head empty.
        shared->headIsFinal = !isFollowedRedirect(*head);
        shared->head = std::move(head);
        shared->changed.notify_all();
    };
    events.acceptsData = [shared] {
        std::lock_guard<std::mutex> lock(shared->mutex);
        // Noted under the lock that guards the bytes, so read can tell that the transfer needs a
        // resume.
        shared->paused = shared->bytes.size() >= BufferLimit;
        return !shared->paused;
    };
    // Straight from the transfer's buffer into the stream's.
    events.didReceiveBytes = [shared](const char* bytes, size_t length) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->bytes.insert(shared->bytes.end(), bytes, bytes + length);
        shared->headIsFinal = true; // a body belongs to the final answer
        shared->changed.notify_all();
    };
    events.didComplete = [shared](std::shared_ptr<ns::Error> failure) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->error = std::move(failure);
        shared->finished = true;
        shared->changed.notify_all();
    };
    auto transfer = std::make_shared<Transfer>(request, URLConnection::effectiveTimeoutInterval(request),
                                               std::move(events));
    NetworkThread::shared().addTransfer(transfer);

    std::unique_lock<std::mutex> lock(shared->mutex);
    // A redirect's head wakes this wait too but leaves headIsFinal false, so the sleep goes on;
    // finished ends it when a load fails before any head.
    shared->changed.wait(lock, [&] { return shared->headIsFinal || shared->finished; });
    // An error already there wins over a head that has arrived. A load that finished with neither
    // is reported as a bad server response.
    if (shared->error || !shared->head) {
        if (error != nullptr)
            *error = shared->error
                         ? shared->error
                         : URLError::errorWithCodeDescriptionFailingURL(URLErrorBadServerResponse,
                                                                        "The server returned no answer.",
                                                                        request.URL()->absoluteString());
        // The callbacks take this mutex as well, so it is released before calling into the network
        // thread.
        lock.unlock();
        NetworkThread::shared().cancelTransfer(transfer);
        return nullptr;
    }
    if (response != nullptr)
        *response = shared->head;
    lock.unlock();
    return std::unique_ptr<URLResponseStream>(new URLResponseStream(std::move(shared), std::move(transfer)));
}

long URLResponseStream::read(void* buffer, std::size_t capacity, std::shared_ptr<ns::Error>* error) {
    if (!_transfer || capacity == 0)
        return 0;
    std::unique_lock<std::mutex> lock(_shared->mutex);
    _shared->changed.wait(lock, [&] { return !_shared->bytes.empty() || _shared->finished; });
    // The error is looked at once the buffer is empty, so bytes that came before a failure are
    // still handed out first.
    if (_shared->bytes.empty()) {
        if (_shared->error) {
            if (error != nullptr)
                *error = _shared->error;
            return -1;
        }
        return 0;
    }
    const std::size_t n = std::min(capacity, _shared->bytes.size());
    std::copy_n(_shared->bytes.begin(), n, static_cast<char*>(buffer));
    _shared->bytes.erase(_shared->bytes.begin(), _shared->bytes.begin() + static_cast<std::ptrdiff_t>(n));
    // Resuming waits for less than half the limit, so that small reads don't switch the transfer
    // on and off. Paused at 65536 bytes, a read of 32768 leaves exactly half and doesn't resume;
    // one byte more does.
    const bool resume = _shared->paused && _shared->bytes.size() < BufferLimit / 2;
    if (resume)
        _shared->paused = false;
    lock.unlock();
    if (resume)
        NetworkThread::shared().resumeTransfer(_transfer);
    return static_cast<long>(n);
}

void URLResponseStream::close() {
    if (!_transfer)
        return;
    NetworkThread::shared().cancelTransfer(std::move(_transfer));
    // A null _transfer marks the stream as closed, for read and for a second close; the reset
    // makes sure of it even if the call took the pointer by reference and left it set.
    _transfer.reset();
}

} // namespace net
