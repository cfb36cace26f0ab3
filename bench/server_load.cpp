// The sample backend under load on loopback: many kept-alive connections
// asking for pages at once, with and without slow clients holding
// connections open by sending their request a line a second, and paging
// readers beside writers. A client of its own (one thread, non-blocking
// sockets) keeps one request in flight per connection for the run's time,
// then waits for the answers still due. Printed per run: answers per
// second, as a ratio to the reference run (50 connections, no slow client),
// the slowest answer, errors (an answer that is not 200) and requests
// dropped unanswered (the connection ended with the request sent, or no
// answer came within the drain time); for readers and writers, the writes
// per second as a ratio to the reads. No target is asserted.
//
//   server_load [SECONDS [CONNECTIONS]]   (default: 5 s a run, up to 1000 connections)

#include "Server.h"
#include "TableStore.h"

#include "BenchSupport.h"
#include "cli/CommandLine.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::string kAppId = "6B5A4F3E-2D1C-4B0A-9F8E-7D6C5B4A3F2E";
const std::string kApiKey = "2E3F4A5B-6C7D-4E8F-9A0B-1C2D3E4F5A6B";
constexpr int kRecords = 2000;
// How long the answers still due after a run may take.
constexpr std::chrono::seconds kDrainTime{20};

void fail(const char* what) {
    std::fprintf(stderr, "server_load: %s: %s\n", what, std::strerror(errno));
    std::exit(3);
}

std::string authHeaders() {
    return "Host: 127.0.0.1\r\nX-Application-Id: " + kAppId + "\r\nX-Api-Key: " + kApiKey + "\r\n";
}

std::string pageRequest(int page, int pageSize) {
    return "GET /api/data/BK_ITEMS?pageSize=" + std::to_string(pageSize) +
           "&offset=" + std::to_string((page * pageSize) % kRecords) + " HTTP/1.1\r\n" + authHeaders() +
           "\r\n";
}

std::string writeRequest(int writer, int count) {
    const std::string body = R"([{"objectId": "w)" + std::to_string(writer) + "-" + std::to_string(count) +
                             R"(", "Name": "written", "Rank": )" + std::to_string(count) + "}]";
    return "POST /control/upsert?table=BK_ITEMS HTTP/1.1\r\n" + authHeaders() +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
}

enum class Kind { Reader, Writer, Slow };

struct Connection {
    Kind kind = Kind::Reader;
    int id = 0;
    int socket = -1;
    bool inFlight = false;
    bool connected = false;
    std::string out;
    std::size_t sent = 0;
    std::string in;
    Clock::time_point askedAt;
    Clock::time_point nextSlowLine;
    int count = 0;
};

struct Figures {
    long reads = 0;
    long writes = 0;
    long errors = 0;
    long dropped = 0;
    long reconnects = 0;
    double slowestSeconds = 0;
    double seconds = 0;
};

struct Load {
    int readers = 0;
    int writers = 0;
    int slow = 0;
    int pageSize = 10;
};

class LoadClient {
public:
    LoadClient(int port, const Load& load) : _port(port), _load(load), _poll(epoll_create1(0)) {
        if (_poll < 0) {
            fail("epoll_create1");
        }
        int id = 0;
        for (int i = 0; i < load.readers; ++i) {
            add(Kind::Reader, id++);
        }
        for (int i = 0; i < load.writers; ++i) {
            add(Kind::Writer, id++);
        }
        for (int i = 0; i < load.slow; ++i) {
            add(Kind::Slow, id++);
        }
    }
    ~LoadClient() {
        for (auto& connection : _connections) {
            if (connection->socket >= 0) {
                close(connection->socket);
            }
        }
        close(_poll);
    }

    Figures run(std::chrono::milliseconds duration) {
        const auto start = Clock::now();
        const auto end = start + duration;
        for (auto& connection : _connections) {
            open(*connection);
        }
        std::vector<epoll_event> events(1024);
        for (;;) {
            const auto now = Clock::now();
            const bool running = now < end;
            if (!running && !anyInFlight()) {
                break;
            }
            if (now > end + kDrainTime) {
                for (auto& connection : _connections) {
                    if (connection->kind != Kind::Slow && connection->inFlight) {
                        ++_figures.dropped;
                    }
                }
                break;
            }
            const int ready = epoll_wait(_poll, events.data(), static_cast<int>(events.size()), 20);
            for (int i = 0; i < ready; ++i) {
                Connection& connection = *_connections[events[static_cast<std::size_t>(i)].data.u32];
                handle(connection, events[static_cast<std::size_t>(i)].events, running);
            }
            for (auto& connection : _connections) {
                if (connection->kind == Kind::Slow && running && connection->socket >= 0 &&
                    Clock::now() >= connection->nextSlowLine) {
                    sendSlowLine(*connection);
                }
            }
        }
        _figures.seconds = std::chrono::duration<double>(end - start).count();
        return _figures;
    }

private:
    void add(Kind kind, int id) {
        auto connection = std::make_unique<Connection>();
        connection->kind = kind;
        connection->id = id;
        _connections.push_back(std::move(connection));
    }

    bool anyInFlight() const {
        return std::any_of(_connections.begin(), _connections.end(),
                           [](const auto& c) { return c->kind != Kind::Slow && c->inFlight; });
    }

    void open(Connection& connection) {
        connection.socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (connection.socket < 0) {
            fail("socket");
        }
        const int on = 1;
        setsockopt(connection.socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(connection.socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
            errno != EINPROGRESS) {
            fail("connect");
        }
        connection.connected = false;
        connection.in.clear();
        epoll_event event{};
        event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP;
        event.data.u32 = static_cast<uint32_t>(indexOf(connection));
        epoll_ctl(_poll, EPOLL_CTL_ADD, connection.socket, &event);
        if (connection.kind == Kind::Slow) {
            connection.out = "GET /api/data/BK_ITEMS HTTP/1.1\r\n";
            connection.sent = 0;
            connection.nextSlowLine = Clock::now() + std::chrono::seconds(1);
        } else {
            ask(connection);
        }
    }

    std::size_t indexOf(const Connection& connection) const {
        for (std::size_t i = 0; i < _connections.size(); ++i) {
            if (_connections[i].get() == &connection) {
                return i;
            }
        }
        return 0;
    }

    void ask(Connection& connection) {
        connection.out = connection.kind == Kind::Writer ? writeRequest(connection.id, connection.count)
                                                         : pageRequest(connection.count, _load.pageSize);
        connection.sent = 0;
        connection.inFlight = true;
        connection.askedAt = Clock::now();
        flush(connection);
    }

    void flush(Connection& connection) {
        while (connection.sent < connection.out.size()) {
            const ssize_t sent = send(connection.socket, connection.out.data() + connection.sent,
                                      connection.out.size() - connection.sent, MSG_NOSIGNAL);
            if (sent <= 0) {
                return; // not connected yet, or full: EPOLLOUT goes on
            }
            connection.sent += static_cast<std::size_t>(sent);
        }
    }

    void sendSlowLine(Connection& connection) {
        connection.out += "X-Slow-" + std::to_string(connection.count++) + ": 1\r\n";
        flush(connection);
        connection.nextSlowLine = Clock::now() + std::chrono::seconds(1);
    }

    // The server closed the connection: a request in flight is lost; an idle
    // or slow connection opens again while the run lasts.
    void ended(Connection& connection, bool running) {
        epoll_ctl(_poll, EPOLL_CTL_DEL, connection.socket, nullptr);
        close(connection.socket);
        connection.socket = -1;
        if (connection.kind != Kind::Slow && connection.inFlight) {
            ++_figures.dropped;
            connection.inFlight = false;
        }
        if (running) {
            ++_figures.reconnects;
            open(connection);
        }
    }

    void handle(Connection& connection, std::uint32_t events, bool running) {
        if (connection.socket < 0) {
            return;
        }
        if (events & EPOLLOUT) {
            flush(connection);
        }
        if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) {
            char buffer[65536];
            for (;;) {
                const ssize_t got = recv(connection.socket, buffer, sizeof buffer, 0);
                if (got > 0) {
                    connection.in.append(buffer, static_cast<std::size_t>(got));
                    continue;
                }
                if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                    readAnswers(connection, running);
                    ended(connection, running);
                    return;
                }
                break;
            }
            readAnswers(connection, running);
        }
    }

    void readAnswers(Connection& connection, bool running) {
        for (;;) {
            const std::size_t headEnd = connection.in.find("\r\n\r\n");
            if (headEnd == std::string::npos || !connection.inFlight) {
                return;
            }
            std::string head = connection.in.substr(0, headEnd);
            for (char& c : head) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            const std::size_t lengthAt = head.find("content-length:");
            const std::size_t length =
                lengthAt == std::string::npos ? 0 : std::strtoul(head.c_str() + lengthAt + 15, nullptr, 10);
            if (connection.in.size() < headEnd + 4 + length) {
                return;
            }
            const int status = std::atoi(head.c_str() + 9);
            connection.in.erase(0, headEnd + 4 + length);
            connection.inFlight = false;
            const double took = std::chrono::duration<double>(Clock::now() - connection.askedAt).count();
            _figures.slowestSeconds = std::max(_figures.slowestSeconds, took);
            if (status != 200) {
                ++_figures.errors;
            } else if (connection.kind == Kind::Writer) {
                ++_figures.writes;
            } else {
                ++_figures.reads;
            }
            ++connection.count;
            if (running && connection.socket >= 0) {
                ask(connection);
            }
        }
    }

    const int _port;
    const Load _load;
    const int _poll;
    std::vector<std::unique_ptr<Connection>> _connections;
    Figures _figures;
};

void writeTable(const std::filesystem::path& folder) {
    std::ofstream out(folder / "BK_ITEMS.json");
    out << "[";
    for (int i = 0; i < kRecords; ++i) {
        char record[256];
        std::snprintf(record, sizeof record,
                      R"(%s{"objectId": "item-%05d", "created": {"$date": "2024-01-01T00:%02d:%02d.000Z"}, )"
                      R"("updated": null, "Name": "Item %d", "Rank": %d})",
                      i == 0 ? "" : ",", i, (i / 60) % 60, i % 60, i, i);
        out << record;
    }
    out << "]";
}

void raiseFileLimit(int connections) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlim_t wanted = static_cast<rlim_t>(connections) * 2 + 256;
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < wanted) {
        std::fprintf(stderr, "server_load: %d connections need %lu open files (ulimit -n), %lu allowed\n",
                     connections, static_cast<unsigned long>(wanted),
                     static_cast<unsigned long>(limit.rlim_cur));
        std::exit(2);
    }
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 5.0;
    int most = 1000;
    cli::CommandLine line(
        "server_load [SECONDS [CONNECTIONS]]",
        "The sample backend in this process on loopback, driven by a client of its own at 50, "
        "200 and up to CONNECTIONS kept-alive connections, each with and without 14 slow "
        "clients, then 16 paging readers beside 16 writers. Figures: answers per second of "
        "each run and their ratio to the 50-connection run, errors (answers other than 200) and "
        "dropped requests (sent and never answered). No target: every figure is printed.");
    line.app().add_option("SECONDS", seconds, "the length of each run")->check(CLI::Range(0.01, 120.0));
    line.app()
        .add_option("CONNECTIONS", most, "the most connections of a run")
        ->check(CLI::Range(16, 100000));
    line.exitStatus(0, "every run was made");
    line.exitStatus(2, "a wrong command line, or a run could not be made");
    if (auto status = line.parse(argc, argv))
        return *status;
    raiseFileLimit(most + 64);
    const std::filesystem::path folder = bench::makeFolder("server-load");
    writeTable(folder);

    // The server's request log would dominate the figures' output.
    std::fflush(stderr);
    const int savedError = dup(2);
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(null);

    std::vector<std::pair<std::string, Load>> runs;
    for (const int connections : {50, 200, 1000}) {
        const int count = std::min(connections, most);
        if (!runs.empty() && count <= runs.back().second.readers) {
            break;
        }
        runs.push_back({std::to_string(count) + " connections", {count, 0, 0, 10}});
        runs.push_back({std::to_string(count) + " connections, 14 slow clients", {count, 0, 14, 10}});
    }
    runs.push_back({"16 paging readers, 16 writers", {16, 16, 0, 100}});

    std::vector<Figures> results;
    for (const auto& [name, load] : runs) {
        backendserver::TableStore store;
        store.loadDirectory(folder);
        backendserver::Server server(store, {kAppId, kApiKey, true, {}, {}});
        const int port = server.start("127.0.0.1", 0);
        LoadClient client(port, load);
        results.push_back(client.run(std::chrono::milliseconds(static_cast<long>(seconds * 1000))));
        server.stop();
    }

    dup2(savedError, 2);
    close(savedError);
    std::filesystem::remove_all(folder);

    const double reference = static_cast<double>(results.front().reads) / results.front().seconds;
    std::printf("server_load: %.1f s a run; reference %.0f answers/s (50 connections)\n", seconds, reference);
    std::printf("%-40s %10s %8s %9s %7s %8s %11s\n", "run", "answers/s", "ratio", "slowest s", "errors",
                "dropped", "reconnects");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Figures& f = results[i];
        const double rate = static_cast<double>(f.reads + f.writes) / f.seconds;
        std::printf("%-40s %10.0f %8.2f %9.3f %7ld %8ld %11ld\n", runs[i].first.c_str(), rate,
                    rate / reference, f.slowestSeconds, f.errors, f.dropped, f.reconnects);
    }
    const Figures& mixed = results.back();
    std::printf("readers and writers: %.0f reads/s, %.0f writes/s, writes/reads %.2f\n",
                static_cast<double>(mixed.reads) / mixed.seconds,
                static_cast<double>(mixed.writes) / mixed.seconds,
                mixed.reads > 0 ? static_cast<double>(mixed.writes) / static_cast<double>(mixed.reads) : 0.0);
    return 0;
}
