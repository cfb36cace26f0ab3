// backend-server: a sample of the backend service for development, the main
// job and the tests. See docs/backend-protocol.md.

#include "Server.h"
#include "ServerOptions.h"
#include "TableStore.h"

#include <csignal>
#include <ctime>
#include <iostream>
#include <pthread.h>
#include <stdexcept>

using namespace backendserver;

int main(int argc, char** argv) {
    // SIGINT and SIGTERM are blocked in every thread (the server's threads
    // inherit the mask) and taken by the main thread with sigtimedwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise end the process; now the write
    // fails with an error.
    std::signal(SIGPIPE, SIG_IGN);

    ServerOptions options;
    if (auto status = ServerOptions::fromCommandLine(argc, argv, options))
        return *status;

    TableStore store;
    try {
        store.loadDirectory(options.dataDirectory);
    } catch (const std::exception& error) {
        std::cerr << "backend-server: " << error.what() << '\n';
        return 1;
    }

    Server server(store,
                  {options.appId, options.apiKey, options.control, options.dataDirectory / "files", {}});
    // Needs the loaded tables to tell an unknown name, and runs before start so that the faults
    // are in place for the first request.
    for (const std::string& table : options.failTables) {
        if (!store.hasTable(table)) {
            std::cerr << "backend-server: --fail-table: unknown table " << table << '\n';
            return 2;
        }
        server.faults().failTable(table, 500);
    }

    int port = 0;
    try {
        port = server.start(options.host, options.port);
    } catch (const std::exception& error) {
        std::cerr << "backend-server: " << error.what() << '\n';
        return 1;
    }
    // Prints the port that start returned, not the one asked for; std::endl flushes, so a process
    // reading this through a pipe sees it at once.
    std::cout << "listening on http://" << options.host << ':' << port << std::endl;
    std::cerr << "backend-server: tables";
    for (const std::string& table : store.tableNames()) {
        std::cerr << ' ' << table;
    }
    std::cerr << (options.control ? "; control endpoints on" : "") << std::endl;

    const timespec poll{0, 200 * 1000 * 1000};
    // sigtimedwait returns the signal's number, or -1 when 200 ms pass without one. Each -1 leads
    // to a look at the server, so one that has stopped by itself ends the program with status 1
    // instead of leaving it waiting; a signal leads to the orderly stop below.
    while (sigtimedwait(&stopSignals, nullptr, &poll) < 0) {
        if (!server.isRunning()) {
            std::cerr << "backend-server: stopped serving" << std::endl;
            return 1;
        }
    }
    server.stop();
    return 0;
}
