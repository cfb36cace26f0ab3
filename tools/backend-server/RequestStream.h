#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace backendserver {

// One connection of the server, as the HTTP library reads requests from it
// and writes answers to it, with a bound on the time a client may take to
// send a request: from the moment a worker starts reading it (the client's
// first bytes are there by then) to the request's end. Waiting for a worker
// does not count. A client that sends a byte now and then cannot so hold a
// worker for long, whatever the library's bound on a single read.
//
// Bytes read past the end of one request (a pipelined next request) stay in
// the stream for the next one.
class RequestStream : public httplib::Stream {
public:
    RequestStream(int socket, std::chrono::milliseconds readBound, std::chrono::milliseconds writeBound,
                  const std::atomic<bool>& stopping);

    // A new request begins: its read bound starts now.
    void beginRequest();
    // Bytes of a next request are already read.
    bool hasBuffered() const;
    // The answer said the connection closes: nothing more is read from it.
    void closeAfterAnswer();
    bool closesAfterAnswer() const;
    // The request was not all there within the bound: it is not answered
    // (the library would answer a bad request) and the connection closes.
    bool timedOut() const;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

private:
    // Waits until the socket has the event or the time is up.
    bool wait(short event, std::chrono::steady_clock::time_point until) const;

    const int _socket;
    const std::chrono::milliseconds _readBound;
    const std::chrono::milliseconds _writeBound;
    const std::atomic<bool>& _stopping;
    std::chrono::steady_clock::time_point _readDeadline;
    bool _closing = false;
    mutable bool _timedOut = false;
    char _buffer[4096];
    std::size_t _start = 0;
    std::size_t _end = 0;
};

} // namespace backendserver
