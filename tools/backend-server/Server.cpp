#include "Server.h"

#include "Fault.h"
#include "IdleConnections.h"
#include "JsonText.h"
#include "PushRoutes.h"
#include "RequestParameters.h"
#include "RequestStream.h"
#include "TableStore.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <iostream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace backendserver {

namespace {

constexpr int kDefaultPageSize = 10;
constexpr int kMaxPageSize = 100;
constexpr std::int64_t kMaxDelayMilliseconds = 60000;
// How deep a request body may nest arrays and objects (as deep as the
// client reads answers).
constexpr int kMaxBodyDepth = 64;
// The longest an answer's single write may wait for the client to read.
constexpr std::chrono::milliseconds kWriteBound{5000};

// The connection whose request the calling worker serves.
thread_local RequestStream* tServing = nullptr;

std::string faultBody(int status, const std::string& message) {
    return nlohmann::json{{"code", status}, {"message", message}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void answerFault(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(faultBody(status, message), "application/json");
}

void answerJson(httplib::Response& res, const std::string& body) {
    res.status = 200;
    res.set_content(body, "application/json");
}

// Compares without stopping at the first difference, so the time taken
// does not tell how much of a secret was right.
bool sameSecret(const std::string& given, const std::string& expected) {
    if (expected.empty() || given.size() != expected.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < given.size(); ++i) {
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    }
    return difference == 0;
}

// The answer with every base-address placeholder replaced by the server's
// own address (a JSON text needs no escaping for it).
std::string withBaseAddress(std::string body, const std::string& baseAddress) {
    static const std::string placeholder = "{{SERVER_BASE_URL}}";
    for (size_t at = body.find(placeholder); at != std::string::npos;
         at = body.find(placeholder, at + baseAddress.size()))
        body.replace(at, placeholder.size(), baseAddress);
    return body;
}

const char* contentTypeFor(const std::filesystem::path& path) {
    static const std::map<std::string, const char*> types = {
        {".png", "image/png"},        {".jpg", "image/jpeg"},      {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},        {".pdf", "application/pdf"}, {".mp4", "video/mp4"},
        {".mov", "video/quicktime"},  {".txt", "text/plain"},      {".html", "text/html"},
        {".json", "application/json"}};
    std::string extension = path.extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const auto it = types.find(extension);
    return it == types.end() ? "application/octet-stream" : it->second;
}

// The file below `root` that a decoded request path names, if it is a
// regular file that stays inside `root` (after following links).
std::optional<std::filesystem::path> fileBelow(const std::filesystem::path& root,
                                               const std::string& relative) {
    if (root.empty() || relative.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    std::filesystem::path path = root;
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return std::nullopt;
        }
        path /= segment;
        start = end + 1;
    }
    std::error_code error;
    const auto canonicalRoot = std::filesystem::canonical(root, error);
    if (error) {
        return std::nullopt;
    }
    const auto canonicalPath = std::filesystem::canonical(path, error);
    if (error || !std::filesystem::is_regular_file(canonicalPath, error)) {
        return std::nullopt;
    }
    const auto [rootEnd, pathIt] =
        std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), canonicalPath.begin(), canonicalPath.end());
    if (rootEnd != canonicalRoot.end()) {
        return std::nullopt;
    }
    return canonicalPath;
}

// One log line per request; control characters of the path are escaped.
void logRequest(const httplib::Request& req, const httplib::Response& res) {
    std::string path;
    for (const char c : req.path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            path += escaped;
        } else {
            path += c;
        }
    }
    std::ostringstream line;
    line << req.method << ' ' << path << ' ' << res.status << '\n';
    std::cerr << line.str() << std::flush;
}

// The workers. Once they are shut down, the held connections go too.
class Workers : public httplib::TaskQueue {
public:
    Workers(std::size_t count, IdleConnections& idle, const std::function<void(int)>& serve)
        : _pool(count), _idle(idle) {
        _idle.attach([this, serve](int socket) { _pool.enqueue([serve, socket] { serve(socket); }); });
    }
    void enqueue(std::function<void()> task) override { _pool.enqueue(std::move(task)); }
    void shutdown() override {
        _idle.detach();
        _pool.shutdown();
    }

private:
    httplib::ThreadPool _pool;
    IdleConnections& _idle;
};

} // namespace

// The HTTP library's server, serving one request of a connection at a time
// on a worker: between requests the connection waits in `idle`.
struct Server::Routes : httplib::Server {
    Routes(std::chrono::milliseconds readBound, std::size_t workers) : idle(readBound), readBound(readBound) {
        new_task_queue = [this, workers] {
            return new Workers(workers, idle, [this](int socket) { process_and_close_socket(socket); });
        };
    }

    // Serves the requests whose bytes are there, then hands the connection
    // on: to wait for its next request, or to be closed.
    bool process_and_close_socket(socket_t socket) override {
        pollfd ready{socket, POLLIN, 0};
        if (stopping || poll(&ready, 1, 0) <= 0) {
            idle.keep(socket); // closed with the others when the workers stop
            return true;
        }
        RequestStream stream(socket, readBound, kWriteBound, stopping);
        for (;;) {
            bool closed = false;
            tServing = &stream;
            const bool served = process_request(stream, false, closed, nullptr);
            tServing = nullptr;
            if (!served || stream.timedOut()) {
                // Nothing came, the request was too slow, or the answer
                // could not be sent.
                shutdown(socket, SHUT_RDWR);
                close(socket);
                return false;
            }
            if (closed || stream.closesAfterAnswer()) {
                idle.closeGently(socket);
                return true;
            }
            if (!stream.hasBuffered()) {
                idle.keep(socket);
                return true;
            }
            stream.beginRequest();
        }
    }

    // The library listens with a backlog of 5: a burst of connections
    // beyond it would wait for their SYN to be sent again (a second or more).
    void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

    IdleConnections idle;
    const std::chrono::milliseconds readBound;
    std::atomic<bool> stopping{false};
};

Server::Server(TableStore& store, Settings settings)
    : _store(store), _settings(std::move(settings)), _push(_settings.maximumDevices),
      _routes(std::make_unique<Routes>(_settings.requestReadBound, _settings.workers)) {
    if (!_settings.clock) {
        _settings.clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    httplib::Server& http = *_routes;
    http.set_payload_max_length(_settings.maximumBodyLength);
    // Answers go out at once: with Nagle's algorithm the body of an answer on
    // a kept-alive connection waits for the client's delayed ACK (~40 ms).
    http.set_tcp_nodelay(true);
    // A client keeps its connection for a whole sync instead of making a new
    // one every few requests; the answers tell how long it may stay idle.
    http.set_keep_alive_max_count(100000);
    http.set_keep_alive_timeout(std::max<time_t>(
        1, std::chrono::duration_cast<std::chrono::seconds>(_settings.requestReadBound).count()));
    http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        logRequest(req, res);
        if (tServing && res.get_header_value("Connection") == "close") {
            tServing->closeAfterAnswer();
        }
    });
    // A body of any framing but a Content-Length (chunked) would be read
    // whole, whatever its size, on any path, and a body longer than its
    // route takes is not worth reading: both are refused before they are read.
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const bool api = req.path.rfind("/api/", 0) == 0;
        const std::size_t limit = api ? _settings.maximumApiBodyLength : _settings.maximumBodyLength;
        const std::string declared = req.get_header_value("Content-Length");
        std::size_t length = 0;
        const auto [end, error] = std::from_chars(declared.data(), declared.data() + declared.size(), length);
        const bool tooLong = !declared.empty() && (error == std::errc::result_out_of_range ||
                                                   (error == std::errc() && length > limit));
        if (!req.has_header("Transfer-Encoding") && !tooLong) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        answerFault(res, 413,
                    std::string("request bodies") + (api ? " on /api/" : "") +
                        " need a Content-Length of at most " + std::to_string(limit) + " bytes");
        // Once the answer is out, the connection reads nothing more (the
        // body that follows is no request) and closes.
        res.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            answerFault(res, res.status, res.status == 404 ? "not found" : "bad request");
        }
    });
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        answerFault(res, 500, "internal error");
    });

    const auto authorized = [this](const httplib::Request& req) {
        return sameSecret(req.get_header_value("X-Application-Id"), _settings.appId) &&
               sameSecret(req.get_header_value("X-Api-Key"), _settings.apiKey);
    };
    // Runs an API or control handler: authentication first, then the
    // handler; a Fault becomes its answer, anything else a 500.
    const auto guarded =
        [authorized](const std::function<void(const httplib::Request&, httplib::Response&)>& body) {
            return [authorized, body](const httplib::Request& req, httplib::Response& res) {
                if (!authorized(req)) {
                    answerFault(res, 401, "wrong or missing application id or API key");
                    return;
                }
                try {
                    body(req, res);
                } catch (const Fault& fault) {
                    answerFault(res, fault.status(), fault.what());
                } catch (const std::exception& error) {
                    std::cerr << "internal error: " << error.what() << std::endl;
                    answerFault(res, 500, "internal error");
                }
            };
        };

    const auto find = guarded([this](const httplib::Request& req, httplib::Response& res) {
        const std::string table = req.matches[1];
        if (!_store.hasTable(table)) {
            throw Fault(404, "unknown table '" + table + "'");
        }
        if (const auto status = _faults.failure(table)) {
            throw Fault(*status, "injected fault on table " + table);
        }
        const auto pageSize = integerParameter(req, "pageSize", kDefaultPageSize, 1, kMaxPageSize);
        const auto offset = integerParameter(req, "offset", 0, 0, std::numeric_limits<std::int64_t>::max());
        std::optional<std::string> where;
        if (req.has_param("where")) {
            where = req.get_param_value("where");
        }
        answerJson(res, withBaseAddress(_store.find(table, where, static_cast<int>(pageSize), offset),
                                        _baseAddress));
        if (_faults.isCut(table)) {
            cutAnswer(res);
        }
    });
    http.Get(R"(/api/data/([^/]+))", [this, find](const httplib::Request& req, httplib::Response& res) {
        _faults.delay();
        find(req, res);
    });

    http.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const auto file = fileBelow(_settings.filesDirectory, req.matches[1]);
        std::ifstream in;
        if (file) {
            in.open(*file, std::ios::binary);
        }
        if (!in.is_open()) {
            answerFault(res, 404, "no such file");
            return;
        }
        std::ostringstream content;
        content << in.rdbuf();
        _fileFaults.answer(req.matches[1], content.str(), contentTypeFor(*file), res);
    });

    addPushRoutes(http, _push, guarded, _settings.control);

    if (!_settings.control) {
        return;
    }
    const auto knownTable = [this](const httplib::Request& req) {
        std::string table = requiredParameter(req, "table");
        if (!_store.hasTable(table)) {
            throw Fault(404, "unknown table '" + table + "'");
        }
        return table;
    };
    const auto ok = [](httplib::Response& res) { answerJson(res, R"({"ok":true})"); };
    http.Post("/control/fail",
              guarded([this, knownTable, ok](const httplib::Request& req, httplib::Response& res) {
                  const std::string table = knownTable(req);
                  _faults.failTable(table, static_cast<int>(integerParameter(req, "status", 500, 400, 599)));
                  ok(res);
              }));
    http.Post("/control/cut",
              guarded([this, knownTable, ok](const httplib::Request& req, httplib::Response& res) {
                  _faults.cutTable(knownTable(req));
                  ok(res);
              }));
    http.Post("/control/delay", guarded([this, ok](const httplib::Request& req, httplib::Response& res) {
                  if (!req.has_param("ms")) {
                      throw Fault(400, "missing parameter ms");
                  }
                  _faults.setDelay(
                      std::chrono::milliseconds(integerParameter(req, "ms", 0, 0, kMaxDelayMilliseconds)));
                  ok(res);
              }));
    http.Post("/control/file", guarded([this, ok](const httplib::Request& req, httplib::Response& res) {
                  _fileFaults.configure(req);
                  ok(res);
              }));
    http.Post("/control/reset", guarded([this, ok](const httplib::Request&, httplib::Response& res) {
                  _faults.reset();
                  _fileFaults.reset();
                  ok(res);
              }));
    http.Post("/control/upsert",
              guarded([this, knownTable](const httplib::Request& req, httplib::Response& res) {
                  const std::string table = knownTable(req);
                  if (!JsonText::nestsWithin(req.body, kMaxBodyDepth)) {
                      throw Fault(400, "bad body: arrays and objects nested deeper than " +
                                           std::to_string(kMaxBodyDepth) + " levels");
                  }
                  const std::size_t count = _store.upsert(table, req.body, _settings.clock());
                  answerJson(res, nlohmann::json{{"ok", true}, {"count", count}}.dump());
              }));
}

Server::~Server() {
    stop();
}

int Server::start(const std::string& host, int port) {
    httplib::Server& http = *_routes;
    const int bound = port == 0 ? http.bind_to_any_port(host) : (http.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    }
    _routes->widenBacklog();
    _baseAddress = "http://" + host + ":" + std::to_string(bound);
    _running = true;
    _thread = std::thread([this] {
        _routes->listen_after_bind();
        _running = false;
    });
    return bound;
}

bool Server::isRunning() const {
    return _running;
}

void Server::stop() {
    _faults.shutdown();
    if (!_thread.joinable()) {
        return;
    }
    // The serving thread may not have begun listening yet, and a stop before
    // that is lost; so keep asking until it has ended.
    _routes->stopping = true;
    while (_running) {
        _routes->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    _thread.join();
}

FaultInjection& Server::faults() {
    return _faults;
}

} // namespace backendserver
