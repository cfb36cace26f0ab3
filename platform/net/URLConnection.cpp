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
    connection->start();
    return connection;
}

void URLConnection::start() {
    _keepAlive = shared_from_this();
    _pendingWork = std::make_unique<ns::RunLoop::PendingWork>();
    // The network thread holds the connection only weakly, so that the
    // connection and its delegate always end on their own thread.
    std::weak_ptr<URLConnection> weak = _keepAlive;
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
    if (_ended) {
        return;
    }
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
        ns::Data data;
        std::shared_ptr<ns::Error> error;
    };
    auto outcome = std::make_shared<Outcome>();
    Transfer::Events events;
    const int64_t limit = request.maximumResponseLength();
    events.didReceiveResponse = [outcome, limit](std::shared_ptr<HTTPURLResponse> received) {
        std::lock_guard<std::mutex> lock(outcome->mutex);
        // The announced length is room made once, not grown piece by piece:
        // within the request's bound, or up to a mebibyte without one.
        int64_t announced = received->expectedContentLength();
        outcome->response = std::move(received);
        outcome->data = ns::Data();
        if (announced > 0 && announced <= (limit > 0 ? limit : int64_t{1} << 20)) {
            outcome->data.vector().reserve(static_cast<size_t>(announced));
        }
    };
    // The pieces go straight into the one buffer that is answered.
    events.didReceiveBytes = [outcome](const char* bytes, size_t length) {
        std::lock_guard<std::mutex> lock(outcome->mutex);
        outcome->data.appendBytesLength(bytes, length);
    };
    events.didComplete = [outcome](std::shared_ptr<ns::Error> failure) {
        std::lock_guard<std::mutex> lock(outcome->mutex);
        outcome->error = std::move(failure);
        outcome->finished = true;
        outcome->done.notify_all();
    };
    NetworkThread::shared().addTransfer(
        std::make_shared<Transfer>(request, effectiveTimeoutInterval(request), std::move(events)));

    std::unique_lock<std::mutex> lock(outcome->mutex);
    outcome->done.wait(lock, [&] { return outcome->finished; });
    if (response != nullptr) {
        *response = outcome->response;
    }
    if (error != nullptr) {
        *error = outcome->error;
    }
    if (outcome->error) {
        return std::nullopt;
    }
    return std::move(outcome->data);
}

} // namespace net
