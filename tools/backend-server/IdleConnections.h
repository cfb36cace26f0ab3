#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace backendserver {

// The server's connections while no request of theirs is being read or
// answered: kept-alive connections between requests, new ones before their
// first byte, and closing ones. They wait here, on one thread, instead of
// each holding a worker, so that any number of idle clients leave the
// workers to those with a request.
//
// A kept connection goes to the workers (through the dispatch function) as
// soon as its next request begins to arrive; one where none begins within
// the idle bound is closed, as is every held connection once the workers
// are gone. A closing connection has its answer sent and its end signalled,
// then what the client still sends is read and dropped for a short while
// before it is closed, so that the client reads the answer instead of a
// reset.
class IdleConnections {
public:
    explicit IdleConnections(std::chrono::milliseconds idleBound);
    ~IdleConnections();
    IdleConnections(const IdleConnections&) = delete;
    IdleConnections& operator=(const IdleConnections&) = delete;

    // Where connections with a request go from now on.
    void attach(std::function<void(int socket)> dispatch);
    // No more dispatching: every held connection is closed, and so is every
    // one given from now on.
    void detach();

    // Waits for the connection's next request.
    void keep(int socket);
    // Closes the connection once the client has seen its end (or shortly).
    void closeGently(int socket);

    // How many connections are held (idle or closing).
    std::size_t count() const;

private:
    struct Entry {
        std::uint32_t generation = 0;
        bool closing = false;
        std::size_t dropped = 0;
        std::chrono::steady_clock::time_point deadline;
    };

    void add(int socket, bool closing);
    void run();
    // With the lock held.
    void release(int socket);

    const std::chrono::milliseconds _idleBound;
    const int _poll;
    const int _wake;
    mutable std::mutex _mutex;
    std::function<void(int)> _dispatch;
    bool _detached = false;
    bool _stopping = false;
    std::uint32_t _generation = 0;
    std::map<int, Entry> _held;
    std::thread _thread;
};

} // namespace backendserver
