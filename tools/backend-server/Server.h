#pragma once

#include "FaultInjection.h"
#include "FileFaults.h"
#include "PushRegistry.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace backendserver {

class TableStore;

// The backend's HTTP server (wire protocol: docs/backend-protocol.md):
// finds on the tables of a TableStore under /api/data/<TABLE>, plain file
// downloads under /files/, and, when enabled, the fault-injection and data
// endpoints under /control/. Requests are served on a pool of worker
// threads; a connection takes a worker only while its request is read and
// answered, and waits for its next request without one.
class Server {
public:
    struct Settings {
        std::string appId;
        std::string apiKey;
        // Serves /control/ (fault injection and upsert).
        bool control = false;
        // Root of /files/; empty: no files are served.
        std::filesystem::path filesDirectory;
        // Milliseconds since 1970 UTC, for the dates an upsert fills in.
        std::function<std::int64_t()> clock;
        // The longest a client may take to begin a request (from its
        // connection, or the previous answer), and to send it once begun;
        // slower connections are closed. Waiting for a worker does not count.
        std::chrono::milliseconds requestReadBound{10000};
        // The largest request body, which must come with a Content-Length:
        // other framings (chunked) are refused with 413, larger bodies too.
        std::size_t maximumBodyLength = 32 * 1024 * 1024;
        // The largest body of an /api/ request (the bodies there are small).
        std::size_t maximumApiBodyLength = 64 * 1024;
        // The most devices registered for push at once.
        std::size_t maximumDevices = 10000;
        // Worker threads.
        std::size_t workers = 64;
    };

    Server(TableStore& store, Settings settings);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds to host:port (port 0: a free port) and serves on a thread of its
    // own. Answers the bound port; throws std::runtime_error when it cannot bind.
    int start(const std::string& host, int port);
    // True from start() until the server stops, by stop() or by a failure.
    bool isRunning() const;
    // Stops serving and waits for the serving thread; safe to call twice.
    void stop();

    FaultInjection& faults();

    struct Routes;

private:
    TableStore& _store;
    Settings _settings;
    FaultInjection _faults;
    FileFaults _fileFaults;
    PushRegistry _push;
    std::unique_ptr<Routes> _routes;
    std::thread _thread;
    std::atomic<bool> _running{false};
    // "http://HOST:PORT", set by start(): what the base-address placeholder
    // in text values becomes in answers.
    std::string _baseAddress;
};

} // namespace backendserver
