/*
 * Cuts off connections whose request takes too long to arrive. A background thread scans the
 * process's sockets about every 100 ms and matches them with a table keyed by peer, because a
 * descriptor number can be reused by another connection. The server's calls to requestRead() and
 * answered() update the same table under _mutex, stopping or restarting the clock that the thread
 * checks.
 */
#include "ConnectionGuard.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace backendserver {

namespace {

// "address port" of a socket address, or "" for one that is not IP.
std::string peerKey(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    int port = 0;
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    } else {
        return {};
    }
    return std::string(text) + ' ' + std::to_string(port);
}

// Returns -1 for a failed call or a socket that is not IP; no real port equals it.
int localPort(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return -1;
    }
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

std::string peerOf(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return {};
    }
    return peerKey(address);
}

constexpr std::chrono::milliseconds kScanInterval{100};

} // namespace

// The thread is the last member declared, so the mutex, flag and table exist before watch() uses
// them.
ConnectionGuard::ConnectionGuard(int port, std::chrono::milliseconds readBound)
    : _port(port), _readBound(readBound), _thread([this] { watch(); }) {}

// Setting the flag under the lock keeps the thread from missing it between its check and its
// sleep. The join must end before the members are destroyed.
ConnectionGuard::~ConnectionGuard() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

std::map<std::string, int> ConnectionGuard::connections() const {
    std::map<std::string, int> found;
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr) {
        return found;
    }
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which hold no number, and the descriptor opened for this very
        // listing.
        if (end == entry->d_name || *end != '\0' || fd == dirfd(folder)) {
            continue;
        }
        struct stat status {};
        if (fstat(static_cast<int>(fd), &status) != 0 || !S_ISSOCK(status.st_mode) ||
            localPort(static_cast<int>(fd)) != _port) {
            continue;
        }
        // The listening socket has no peer; the server's connections do.
        const std::string peer = peerOf(static_cast<int>(fd));
        if (!peer.empty()) {
            found[peer] = static_cast<int>(fd);
        }
    }
    closedir(folder);
    return found;
}

void ConnectionGuard::watch() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        // The scan makes several system calls per descriptor, so it runs unlocked to keep handlers
        // from waiting.
        lock.unlock();
        const auto open = connections();
        const auto now = std::chrono::steady_clock::now();
        lock.lock();
        // An entry seen before goes as soon as a scan lacks it. One not yet seen has 50 x 100 ms =
        // 5 s to appear.
        for (auto it = _connections.begin(); it != _connections.end();) {
            // Gone, or named by a handler but closed before it was ever seen.
            const bool gone =
                it->second.seen ? !open.count(it->first) : now - it->second.since > 50 * kScanInterval;
            it = gone ? _connections.erase(it) : std::next(it);
        }
        for (const auto& [peer, socket] : open) {
            // An entry made earlier by a handler keeps its clock and reading state and just gains
            // its socket; a new one starts its clock now.
            auto [it, added] = _connections.try_emplace(peer);
            Connection& connection = it->second;
            if (added) {
                connection = Connection{socket, true, now, true};
            } else if (!connection.seen) {
                connection.socket = socket;
                connection.seen = true;
            }
            // The peer is asked for again because the descriptor may have been closed and reused
            // since the scan.
            if (connection.reading && now - connection.since > _readBound && peerOf(socket) == peer) {
                // Too slow: the worker's read ends and it closes the connection.
                shutdown(socket, SHUT_RDWR);
                connection.reading = false;
            }
        }
        // Releases the lock while waiting, and the destructor's notify ends the wait early.
        _wake.wait_for(lock, kScanInterval, [this] { return _stopping; });
    }
}

// Both may come before the watch has seen the connection; the entry then
// waits for it.
void ConnectionGuard::requestRead(const std::string& address, int port) {
    std::lock_guard lock(_mutex);
    // Creates the entry if the handler is ahead of the scan. Its time then serves the 5 s limit
    // for unseen entries.
    Connection& connection = _connections[address + ' ' + std::to_string(port)];
    if (!connection.seen) {
        connection.since = std::chrono::steady_clock::now();
    }
    connection.reading = false;
}

void ConnectionGuard::answered(const std::string& address, int port) {
    std::lock_guard lock(_mutex);
    Connection& connection = _connections[address + ' ' + std::to_string(port)];
    connection.reading = true;
    // The bound for the next request counts from here, so idle time between requests is included.
    connection.since = std::chrono::steady_clock::now();
}

void ConnectionGuard::stopReading(const std::string& address, int port) {
    const std::string peer = address + ' ' + std::to_string(port);
    // Scans afresh, since the table may not hold this peer's socket yet. The lock is not needed,
    // as the table is left alone.
    for (const auto& [key, socket] : connections()) {
        if (key == peer) {
            shutdown(socket, SHUT_RD);
        }
    }
}

} // namespace backendserver
