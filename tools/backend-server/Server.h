#pragma once

#include "FaultInjection.h"
#include "PushRegistry.h"
#include "FileFaults.h"

#include <atomic>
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
// endpoints under /control/. Requests are served on a pool of threads.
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
    PushRegistry _push;
    FileFaults _fileFaults;
    std::unique_ptr<Routes> _routes;
    std::thread _thread;
    std::atomic<bool> _running{false};
    // "http://HOST:PORT", set by start(): what the base-address placeholder
    // in text values becomes in answers.
    std::string _baseAddress;
};

} // namespace backendserver
