/*
 * Watches idle and closing sockets with epoll on one thread of its own. A socket given in gets an
 * entry with a deadline and a new generation number; from then on this class owns it until it is
 * dispatched or closed. The thread waits for events without the lock, then takes it to hand on
 * sockets with input, drain closing ones and close those past their deadline. The entries, the
 * dispatch function and the stop flags are shared under one mutex.
 */
#include "IdleConnections.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace backendserver {

namespace {

// How long, and how much, a closing connection is read and dropped at most.
constexpr std::chrono::milliseconds kClosingTime{1000};
constexpr std::size_t kClosingBytes = 1024 * 1024;
constexpr int kTickMilliseconds = 50;

void closeSocket(int socket) {
    shutdown(socket, SHUT_RDWR);
    close(socket);
}

// Packs the generation above the descriptor: generation 3 and socket 7 give 0x0000000300000007.
// The system reuses descriptor numbers, so the number alone could not tell an old connection from
// a new one.
std::uint64_t tag(int socket, std::uint32_t generation) {
    return (std::uint64_t{generation} << 32) | static_cast<std::uint32_t>(socket);
}

} // namespace

IdleConnections::IdleConnections(std::chrono::milliseconds idleBound)
    : _idleBound(idleBound), _poll(epoll_create1(EPOLL_CLOEXEC)),
      _wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    epoll_event event{};
    event.events = EPOLLIN;
    // All ones marks the wake-up descriptor. A socket's tag would need descriptor -1 to equal it.
    event.data.u64 = ~std::uint64_t{0};
    epoll_ctl(_poll, EPOLL_CTL_ADD, _wake, &event);
    // Started last, since run() uses both descriptors and every other member at once.
    _thread = std::thread([this] { run(); });
}

IdleConnections::~IdleConnections() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    const std::uint64_t one = 1;
    // Ends epoll_wait without waiting out the tick. The join must come before the closing below,
    // which goes through _held without the lock.
    [[maybe_unused]] const auto written = write(_wake, &one, sizeof one);
    _thread.join();
    for (const auto& [socket, entry] : _held) {
        closeSocket(socket);
    }
    close(_wake);
    close(_poll);
}

void IdleConnections::attach(std::function<void(int)> dispatch) {
    std::lock_guard lock(_mutex);
    _dispatch = std::move(dispatch);
    _detached = false;
}

void IdleConnections::detach() {
    std::lock_guard lock(_mutex);
    _dispatch = nullptr;
    _detached = true;
    // release() erases the entry, so the first one is looked up anew on each turn.
    while (!_held.empty()) {
        release(_held.begin()->first);
    }
}

void IdleConnections::keep(int socket) {
    add(socket, false);
}

void IdleConnections::closeGently(int socket) {
    // Ends only the sending side: the client sees the end after the answer, while its own data can
    // still be read.
    shutdown(socket, SHUT_WR);
    add(socket, true);
}

std::size_t IdleConnections::count() const {
    std::lock_guard lock(_mutex);
    return _held.size();
}

void IdleConnections::add(int socket, bool closing) {
    std::lock_guard lock(_mutex);
    if (_detached || _stopping) {
        // The caller has given the socket away, so it is closed here rather than returned.
        closeSocket(socket);
        return;
    }
    Entry& entry = _held[socket];
    entry.generation = ++_generation;
    entry.closing = closing;
    entry.dropped = 0;
    entry.deadline = std::chrono::steady_clock::now() + (closing ? kClosingTime : _idleBound);
    epoll_event event{};
    // Level-triggered, so input that arrived before this call is still reported. EPOLLRDHUP
    // reports a client that has ended its side.
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.u64 = tag(socket, entry.generation);
    if (epoll_ctl(_poll, EPOLL_CTL_ADD, socket, &event) != 0) {
        _held.erase(socket);
        closeSocket(socket);
    }
}

void IdleConnections::release(int socket) {
    // Taken out of epoll and the map before closing, because a new connection may get the same
    // number right after.
    epoll_ctl(_poll, EPOLL_CTL_DEL, socket, nullptr);
    _held.erase(socket);
    closeSocket(socket);
}

void IdleConnections::run() {
    std::vector<epoll_event> events(256);
    auto lastScan = std::chrono::steady_clock::now();
    for (;;) {
        const int ready =
            epoll_wait(_poll, events.data(), static_cast<int>(events.size()), kTickMilliseconds);
        // Between the wait and this lock another thread may have released or added sockets, hence
        // the generation test below. An interrupted wait gives -1 and simply handles no events.
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        for (int i = 0; i < ready; ++i) {
            const std::uint64_t data = events[static_cast<std::size_t>(i)].data.u64;
            if (data == ~std::uint64_t{0}) {
                continue;
            }
            const int socket = static_cast<int>(data & 0xffffffffu);
            const auto it = _held.find(socket);
            if (it == _held.end() || it->second.generation != data >> 32) {
                continue; // an event of a connection already handed on
            }
            Entry& entry = it->second;
            if (!entry.closing) {
                // The next request (or the client's end) is there: a worker
                // reads it.
                epoll_ctl(_poll, EPOLL_CTL_DEL, socket, nullptr);
                _held.erase(it);
                if (_dispatch) {
                    // Called with _mutex held, so the function must only pass the socket on;
                    // calling keep() or closeGently() from it would deadlock.
                    _dispatch(socket);
                } else {
                    closeSocket(socket);
                }
                continue;
            }
            char scrap[16384];
            ssize_t got = 0;
            while ((got = recv(socket, scrap, sizeof scrap, MSG_DONTWAIT)) > 0 &&
                   entry.dropped < kClosingBytes) {
                entry.dropped += static_cast<std::size_t>(got);
            }
            // Zero means the client has ended. EAGAIN only means nothing more for now, so the
            // entry stays until further input or its deadline.
            if (got == 0 || entry.dropped >= kClosingBytes ||
                (got < 0 && errno != EAGAIN && errno != EINTR)) {
                release(socket);
            }
        }
        // Deadlines are looked at once a tick, not at every event.
        const auto now = std::chrono::steady_clock::now();
        if (now - lastScan < std::chrono::milliseconds(kTickMilliseconds)) {
            continue;
        }
        lastScan = now;
        for (auto it = _held.begin(); it != _held.end();) {
            const int socket = it->first;
            const bool expired = it->second.deadline <= now;
            // Moved on first, because release() erases the entry the iterator stood on; std::map
            // keeps the others valid.
            ++it;
            if (expired) {
                release(socket);
            }
        }
    }
}

} // namespace backendserver
