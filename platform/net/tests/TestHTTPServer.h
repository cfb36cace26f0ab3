#pragma once

// A cpp-httplib server on 127.0.0.1 with a free port, serving from its own
// thread for the length of a test.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TestHTTPServer {
public:
    // Each connection serves one request, so that stopping never waits for
    // an idle kept-alive connection.
    TestHTTPServer() { _server.set_keep_alive_max_count(1); }
    ~TestHTTPServer() { stop(); }

    httplib::Server& server() { return _server; }

    // Binds to port 0 and serves; answers the port.
    int start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // stop() before the accept loop runs would be missed.
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return _port;
    }

    void stop() {
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }

    int port() const { return _port; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
};

// Lets a server handler wait until the test lets it go on: after a number
// of signals, or once the gate is open (at the latest after 20 seconds).
class TestGate {
public:
    void signal() {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_signals;
        _changed.notify_all();
    }
    void open() {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    void waitUntilSignalled(int count) {
        std::unique_lock<std::mutex> lock(_mutex);
        _changed.wait_for(lock, std::chrono::seconds(20), [&] { return _signals >= count || _open; });
    }
    void waitUntilOpen() { waitUntilSignalled(INT_MAX); }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _signals = 0;
    bool _open = false;
};

// A port that was free a moment ago and has no listener now.
inline int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}
