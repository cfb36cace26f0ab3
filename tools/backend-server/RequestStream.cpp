/*
 * Feeds the HTTP library from a socket through a small buffer, with every wait bounded in time.
 * Reads share one deadline that beginRequest() sets for the whole request, while each write gets a
 * fresh bound. Both go through wait(), which also gives up once the shared stop flag is set. The
 * stream does not close the socket; that stays with its user.
 */
#include "RequestStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace backendserver {

namespace {

// How often a wait looks whether the server stops.
constexpr std::chrono::milliseconds kSlice{100};

// For a family other than IPv4 and IPv6, ip becomes empty and port keeps its value.
void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    ip = text;
}

} // namespace

RequestStream::RequestStream(int socket, std::chrono::milliseconds readBound,
                             std::chrono::milliseconds writeBound, const std::atomic<bool>& stopping)
    : _socket(socket), _readBound(readBound), _writeBound(writeBound), _stopping(stopping) {
    beginRequest();
}

void RequestStream::beginRequest() {
    _readDeadline = std::chrono::steady_clock::now() + _readBound;
}

bool RequestStream::hasBuffered() const {
    return _start < _end;
}

void RequestStream::closeAfterAnswer() {
    _closing = true;
}

bool RequestStream::closesAfterAnswer() const {
    return _closing;
}

bool RequestStream::timedOut() const {
    return _timedOut;
}

// Polls in short slices so that a stop is noticed within about one slice, even when the deadline
// is far off.
bool RequestStream::wait(short event, std::chrono::steady_clock::time_point until) const {
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (_stopping || now >= until) {
            return false;
        }
        // The remainder is rounded up to whole milliseconds: 0.4 ms left polls for 1 ms, where
        // rounding down would give 0 and spin until the deadline.
        const auto slice = std::min<std::chrono::steady_clock::duration>(until - now, kSlice);
        pollfd one{_socket, event, 0};
        const int ready =
            poll(&one, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count()));
        // A hang-up or socket error also counts as ready; the recv or send that follows reports
        // it.
        if (ready > 0) {
            return true;
        }
        // An interrupted poll goes round again with the time left; other errors end the wait.
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool RequestStream::is_readable() const {
    // Buffered bytes count as readable even after the deadline has passed.
    if (hasBuffered()) {
        return true;
    }
    if (_closing || _timedOut || !wait(POLLIN, _readDeadline)) {
        // A failed wait counts as timed out whatever ended it: the deadline, a server stop or a
        // poll error. Refusing to read because the connection is closing does not.
        _timedOut = !_closing;
        return false;
    }
    return true;
}

bool RequestStream::is_writable() const {
    return wait(POLLOUT, std::chrono::steady_clock::now() + _writeBound);
}

ssize_t RequestStream::read(char* ptr, std::size_t size) {
    if (!hasBuffered()) {
        if (!is_readable()) {
            return -1;
        }
        ssize_t got = 0;
        do {
            got = recv(_socket, _buffer, sizeof _buffer, 0);
        } while (got < 0 && errno == EINTR);
        // 0 means the client closed its side, a negative value an error; the buffer stays empty in
        // both cases.
        if (got <= 0) {
            return got;
        }
        _start = 0;
        _end = static_cast<std::size_t>(got);
    }
    // With 300 bytes buffered, three reads of 100 are served from memory and the fourth goes back
    // to the socket.
    const std::size_t count = std::min(size, _end - _start);
    std::memcpy(ptr, _buffer + _start, count);
    _start += count;
    return static_cast<ssize_t>(count);
}

ssize_t RequestStream::write(const char* ptr, std::size_t size) {
    if (_timedOut || !is_writable()) {
        return -1;
    }
    ssize_t sent = 0;
    do {
        // MSG_NOSIGNAL makes a connection closed by the client an error here instead of a SIGPIPE,
        // which by default ends the process. The result may be less than size.
        sent = send(_socket, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // If the lookup fails, ip and port keep what the caller put there.
    if (getpeername(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        addressOf(address, ip, port);
    }
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        addressOf(address, ip, port);
    }
}

socket_t RequestStream::socket() const {
    return _socket;
}

} // namespace backendserver
