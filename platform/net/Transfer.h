#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/Error.h"
#include "net/HTTPHeaderFields.h"

#include <chrono>
#include <functional>
#include <memory>

namespace net {

class HTTPURLResponse;
class URL;
class URLRequest;

// One load on the network thread: the libcurl easy handle with its options,
// header list and body, and the reading of each answer's head. Its events run
// on the network thread, in order: a response per answer (redirects included),
// data pieces in arrival order, then one completion (an error, or none when
// the load finished). Only NetworkThread drives it.
class Transfer {
public:
    struct Events {
        std::function<void(std::shared_ptr<HTTPURLResponse>)> didReceiveResponse;
        std::function<void(ns::Data)> didReceiveData;
        // In place of didReceiveData when set: the piece in the transfer's own
        // buffer, valid during the call only (saves a copy per piece).
        std::function<void(const char* bytes, size_t length)> didReceiveBytes;
        std::function<void(std::shared_ptr<ns::Error>)> didComplete;
        // Optional flow control: asked before each data piece; false pauses the load with the
        // piece kept, until NetworkThread::resumeTransfer hands it over again.
        std::function<bool()> acceptsData;
    };

    // Only http and https load, redirects included; TLS peers are verified.
    // A load fails when it makes no progress for timeoutInterval seconds, when
    // the request's resource time-out has passed, or past its redirect limit.
    Transfer(const URLRequest& request, ns::TimeInterval timeoutInterval, Events events);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // The libcurl handle, for the multi handle of the network thread only.
    void* easyHandle() const;

    // When the load last made progress, and how long it may stay without.
    std::chrono::steady_clock::time_point lastActivity() const { return _lastActivity; }
    std::chrono::steady_clock::duration timeout() const { return _timeout; }

    // Ends the load with libcurl's result code; later calls do nothing.
    void complete(int resultCode);
    // Ends the load as timed out.
    void timeOut();
    // Ends the load as cancelled (the network thread is going away).
    void cancelled();
    // A paused load goes on: the time it waited for its reader is not idleness.
    void resumed() { _lastActivity = std::chrono::steady_clock::now(); }

    // Sets libcurl up once per process; every user of the library calls it first.
    static void initialiseLibrary();

private:
    struct Handles;

    static size_t headerCallback(char* bytes, size_t size, size_t count, void* transfer);
    static size_t writeCallback(char* bytes, size_t size, size_t count, void* transfer);
    static int progressCallback(void* transfer, int64_t downloadTotal, int64_t downloaded,
                                int64_t uploadTotal, int64_t uploaded);

    // False to stop the load (a refused redirect).
    bool headerLine(const std::string& line);
    void finish(std::shared_ptr<ns::Error> error);

    std::unique_ptr<Handles> _handles;
    std::string _address;
    Events _events;
    std::chrono::steady_clock::duration _timeout;
    std::chrono::steady_clock::time_point _lastActivity;
    int64_t _progressSeen = 0;
    bool _inHead = false;
    long _status = 0;
    HTTPHeaderFields _headFields; // of the head being read
    bool _completed = false;
    std::shared_ptr<URL> _origin;  // set when redirects stay within it
    int64_t _maximumLength = 0;    // of one answer's body; 0: none
    int64_t _bodyLength = 0;       // of the answer being read
    bool _refusedRedirect = false; // the load ended at a redirect to another origin
    bool _tooLong = false;         // the load ended at the length bound
};

} // namespace net
