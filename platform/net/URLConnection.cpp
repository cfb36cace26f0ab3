/*
 * Starts transfers on the shared network thread and brings their outcome back to a delegate, a
 * blocked caller or a handler on a dispatch queue. For a delegate, each event is posted as a block
 * to the run loop of the creating thread, where the connection's state is read and changed without
 * a lock. The other two ways share load(), which gathers response and body on the network thread
 * and calls back once at the end. The time-out override is shared by all of them and has its own
 * mutex.
 */
#include "net/URLConnection.h"

#include "foundation/RunLoop.h"
#include "net/HTTPURLResponse.h"
#include "net/NetworkThread.h"
#include "net/Transfer.h"
#include "net/URLError.h"

#include <condition_variable>
#include <mutex>

namespace net {

namespace {

std::mutex overrideMutex;
std::optional<ns::TimeInterval> timeoutOverride;

} // namespace

void URLConnection::setTimeoutIntervalOverride(std::optional<ns::TimeInterval> interval) {
    std::lock_guard<std::mutex> lock(overrideMutex);
    timeoutOverride = interval;
}

// start() and load() ask for this while creating the Transfer, so a later change of the override
// leaves loads already started as they are.
ns::TimeInterval URLConnection::effectiveTimeoutInterval(const URLRequest& request) {
    std::lock_guard<std::mutex> lock(overrideMutex);
    return timeoutOverride.value_or(request.timeoutInterval());
}

URLConnection::URLConnection(const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate,
                             ns::RunLoop& runLoop)
    : _request(request), _delegate(std::move(delegate)), _runLoop(&runLoop) {}

std::shared_ptr<URLConnection>
URLConnection::connectionWithRequestDelegate(const URLRequest& request,
                                             std::shared_ptr<URLConnectionDelegate> delegate) {
    if (!request.URL()) {
        return nullptr;
    }
    auto connection =
        std::make_shared<URLConnection>(request, std::move(delegate), ns::RunLoop::currentRunLoop());
    // Not done in the constructor, because shared_from_this() works only once a shared_ptr owns
    // the object.
    connection->start();
    return connection;
}

void URLConnection::start() {
    // A deliberate cycle: the connection owns itself, so the caller may drop the returned pointer.
    // end() breaks it.
    _keepAlive = shared_from_this();
    _pendingWork = std::make_unique<ns::RunLoop::PendingWork>();
    // The network thread holds the connection only weakly, so that the
    // connection and its delegate always end on their own thread.
    std::weak_ptr<URLConnection> weak = _keepAlive;
    // Copied out so that the network thread can post without locking the weak pointer. The run
    // loop must outlive the transfer's events.
    ns::RunLoop* loop = _runLoop;
    Transfer::Events events;
    events.didReceiveResponse = [weak, loop](std::shared_ptr<HTTPURLResponse> response) {
        loop->perform([weak, response] {
            if (auto self = weak.lock()) {
                self->deliverResponse(response);
            }
        });
    };
    events.didReceiveData = [weak, loop](ns::Data data) {
        loop->perform([weak, data = std::move(data)] {
            if (auto self = weak.lock()) {
                self->deliverData(data);
            }
        });
    };
    events.didComplete = [weak, loop](std::shared_ptr<ns::Error> error) {
        loop->perform([weak, error] {
            if (auto self = weak.lock()) {
                self->deliverCompletion(error);
            }
        });
    };
    _transfer = std::make_shared<Transfer>(_request, effectiveTimeoutInterval(_request), std::move(events));
    NetworkThread::shared().addTransfer(_transfer);
}

void URLConnection::deliverResponse(const std::shared_ptr<URLResponse>& response) {
    // Blocks posted before cancel() may still run after it; this check drops them.
    if (_ended) {
        return;
    }
    // The local copy keeps the delegate alive through the call, even if the callback cancels the
    // connection and so resets _delegate.
    if (auto delegate = _delegate) {
        delegate->connectionDidReceiveResponse(*this, response);
    }
}

void URLConnection::deliverData(const ns::Data& data) {
    if (_ended) {
        return;
    }
    if (auto delegate = _delegate) {
        delegate->connectionDidReceiveData(*this, data);
    }
}

void URLConnection::deliverCompletion(const std::shared_ptr<ns::Error>& error) {
    if (_ended) {
        return;
    }
    // Both are taken before end() clears the members. Ending first means that a cancel() from
    // within the final callback finds _ended set and does nothing.
    auto delegate = _delegate;
    auto keepAlive = _keepAlive;
    end();
    if (delegate) {
        if (error) {
            delegate->connectionDidFailWithError(*this, error);
        } else {
            delegate->connectionDidFinishLoading(*this);
        }
    }
}

void URLConnection::cancel() {
    if (_ended) {
        return;
    }
    // _keepAlive may be the last reference, so this one holds the object until end() has returned.
    // The transfer is cancelled before end() because end() lets go of it.
    auto keepAlive = _keepAlive;
    if (_transfer) {
        NetworkThread::shared().cancelTransfer(_transfer);
    }
    end();
}

void URLConnection::end() {
    _ended = true;
    _delegate.reset();
    _transfer.reset();
    _pendingWork.reset();
    _keepAlive.reset(); // last: callers hold their own reference meanwhile
}

std::optional<ns::Data> URLConnection::sendSynchronousRequestReturningResponseError(
    const URLRequest& request, std::shared_ptr<URLResponse>* response, std::shared_ptr<ns::Error>* error) {
    if (!request.URL()) {
        if (error != nullptr) {
            *error = URLError::errorWithCodeDescriptionFailingURL(URLErrorBadURL, "bad URL", "");
        }
        return std::nullopt;
    }
    // The result is filled on the network thread and read here once done.
    struct Outcome {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::shared_ptr<URLResponse> response;
        std::optional<ns::Data> data;
        std::shared_ptr<ns::Error> error;
    };
    // Shared with the callback, because the waiting thread may wake and return while the network
    // thread is still leaving it. The network thread itself must not call this method: it would
    // wait for its own work.
    auto outcome = std::make_shared<Outcome>();
    load(request, [outcome](std::shared_ptr<URLResponse> received, std::optional<ns::Data> data,
                            std::shared_ptr<ns::Error> failure) {
        std::lock_guard<std::mutex> lock(outcome->mutex);
        outcome->response = std::move(received);
        outcome->data = std::move(data);
        outcome->error = std::move(failure);
        outcome->finished = true;
        outcome->done.notify_all();
    });
    std::unique_lock<std::mutex> lock(outcome->mutex);
    // The predicate covers a load that finished before the wait began, as well as spurious
    // wake-ups.
    outcome->done.wait(lock, [&] { return outcome->finished; });
    if (response != nullptr) {
        *response = outcome->response;
    }
    if (error != nullptr) {
        *error = outcome->error;
    }
    // A member is not moved implicitly on return; without std::move the whole body would be
    // copied.
    return std::move(outcome->data);
}

void URLConnection::sendAsynchronousRequestQueueCompletionHandler(const URLRequest& request,
                                                                  ns::DispatchQueue& queue,
                                                                  CompletionHandler handler) {
    // Even this failure goes through the queue, so the handler does not run inside the caller's
    // own call.
    if (!request.URL()) {
        queue.async([handler = std::move(handler)] {
            handler(nullptr, std::nullopt,
                    URLError::errorWithCodeDescriptionFailingURL(URLErrorBadURL, "bad URL", ""));
        });
        return;
    }
    // While loading, a test clock waits for the network instead of moving on.
    auto pending = std::make_shared<ns::RunLoop::PendingWork>();
    // The queue is captured by reference and must outlive the load. The lambda is mutable because
    // it gives its handler away, which relies on being called once.
    load(request, [&queue, handler = std::move(handler), pending](std::shared_ptr<URLResponse> response,
                                                                  std::optional<ns::Data> data,
                                                                  std::shared_ptr<ns::Error> error) mutable {
        // The block takes its own copy of pending before the reset below, so the work stays
        // pending until the queued block has run and is released.
        queue.async([handler = std::move(handler), pending, response = std::move(response),
                     data = std::move(data), error = std::move(error)]() mutable {
            handler(std::move(response), std::move(data), std::move(error));
        });
        pending.reset();
    });
}

void URLConnection::load(const URLRequest& request, CompletionHandler done) {
    // What the network thread has received so far.
    struct Received {
        std::shared_ptr<URLResponse> response;
        ns::Data data;
    };
    // Kept alive by the event closures and touched only on the network thread, hence no lock.
    auto received = std::make_shared<Received>();
    Transfer::Events events;
    const int64_t limit = request.maximumResponseLength();
    events.didReceiveResponse = [received, limit](std::shared_ptr<HTTPURLResponse> response) {
        // The announced length is room made once, not grown piece by piece:
        // within the request's bound, or up to a mebibyte without one.
        int64_t announced = response->expectedContentLength();
        // The length was read first because the response is moved away here. Each further answer
        // empties the buffer, so a redirect's body does not end up in front of the final one.
        received->response = std::move(response);
        received->data = ns::Data();
        // Without a limit, 500000 announced bytes are reserved but 5000000 are not, as 1 << 20 is
        // 1048576; larger bodies still arrive and grow the buffer. An unknown or zero length
        // reserves nothing.
        if (announced > 0 && announced <= (limit > 0 ? limit : int64_t{1} << 20)) {
            received->data.vector().reserve(static_cast<size_t>(announced));
        }
    };
    // The pieces go straight into the one buffer that is answered.
    events.didReceiveBytes = [received](const char* bytes, size_t length) {
        received->data.appendBytesLength(bytes, length);
    };
    events.didComplete = [received, done = std::move(done)](std::shared_ptr<ns::Error> failure) {
        // A failure drops the bytes received so far but still passes on the last response, if
        // there was one. A finished load with no bytes gives empty data, not nullopt.
        if (failure) {
            done(std::move(received->response), std::nullopt, std::move(failure));
        } else {
            done(std::move(received->response), std::move(received->data), nullptr);
        }
    };
    NetworkThread::shared().addTransfer(
        std::make_shared<Transfer>(request, effectiveTimeoutInterval(request), std::move(events)));
}

} // namespace net
