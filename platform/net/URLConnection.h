#pragma once

#include "foundation/Data.h"
#include "foundation/DispatchQueue.h"
#include "foundation/Error.h"
#include "net/URLConnectionDelegate.h"
#include "net/URLRequest.h"
#include "net/URLResponse.h"

#include <functional>
#include <memory>
#include <optional>

#include "foundation/RunLoop.h"

namespace net {

class Transfer;

// An asynchronous load, started at creation. The transfer runs on the one
// network thread; the delegate's callbacks run on the run loop of the thread
// that created the connection. The connection keeps itself and its delegate
// until the load has finished, failed or been cancelled.
class URLConnection : public std::enable_shared_from_this<URLConnection> {
public:
    // The started connection, or empty when the request has no address.
    static std::shared_ptr<URLConnection>
    connectionWithRequestDelegate(const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate);

    // Stops the load; the delegate hears nothing more and is let go.
    // Call on the thread that started the connection.
    void cancel();

    const URLRequest& originalRequest() const { return _request; }

    // Loads on the network thread and blocks the calling thread until done.
    // Answers the body (whatever the status), or nothing and the error.
    static std::optional<ns::Data> sendSynchronousRequestReturningResponseError(
        const URLRequest& request, std::shared_ptr<URLResponse>* response, std::shared_ptr<ns::Error>* error);

    // Loads on the network thread without blocking the caller; the handler
    // then runs once on the queue with the response and the body (whatever
    // the status), or nothing and the error. Any number may load at once.
    using CompletionHandler =
        std::function<void(std::shared_ptr<URLResponse> response, std::optional<ns::Data> data,
                           std::shared_ptr<ns::Error> error)>;
    static void sendAsynchronousRequestQueueCompletionHandler(const URLRequest& request,
                                                              ns::DispatchQueue& queue,
                                                              CompletionHandler handler);

    // Replaces every request's time-out while set (tests); nullopt restores them.
    static void setTimeoutIntervalOverride(std::optional<ns::TimeInterval> interval);
    static ns::TimeInterval effectiveTimeoutInterval(const URLRequest& request);

    URLConnection(const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate,
                  ns::RunLoop& runLoop);

private:
    // Adds the load to the network thread; `done` runs there once it ends.
    static void load(const URLRequest& request, CompletionHandler done);

    void start();
    void deliverResponse(const std::shared_ptr<URLResponse>& response);
    void deliverData(const ns::Data& data);
    void deliverCompletion(const std::shared_ptr<ns::Error>& error);
    void end();

    URLRequest _request;
    std::shared_ptr<URLConnectionDelegate> _delegate;
    ns::RunLoop* _runLoop;
    std::shared_ptr<Transfer> _transfer;
    std::shared_ptr<URLConnection> _keepAlive; // while loading
    // While loading, a test clock waits for the network instead of moving on.
    std::unique_ptr<ns::RunLoop::PendingWork> _pendingWork;
    bool _ended = false;
};

} // namespace net
