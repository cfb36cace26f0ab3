#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace backendserver {

// Bounds the time a client may take to send a request, so that a few slow
// clients cannot hold every worker thread of the server. The HTTP library
// bounds only each single read, so a client sending a byte now and then
// would keep its connection for ever: the guard watches the server's
// connections (the process's sockets on the server's port) and shuts down
// one whose request has been on its way longer than the bound. A request is
// on its way from the moment the connection is seen, or the previous answer
// went out, until its handler starts.
class ConnectionGuard {
public:
    ConnectionGuard(int port, std::chrono::milliseconds readBound);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // The request of this peer has been read; its handler runs.
    void requestRead(const std::string& address, int port);
    // The answer to this peer went out; its next request is on its way.
    void answered(const std::string& address, int port);
    // Reads nothing more from this peer's connection (its answer still goes out).
    void stopReading(const std::string& address, int port);

private:
    struct Connection {
        int socket = -1;
        bool reading = true;
        std::chrono::steady_clock::time_point since;
        bool seen = false;
    };

    void watch();
    // The open sockets of the server's port, by peer ("address port").
    std::map<std::string, int> connections() const;

    const int _port;
    const std::chrono::milliseconds _readBound;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::map<std::string, Connection> _connections;
    std::thread _thread;
};

} // namespace backendserver
