// The server under abuse: bodies without a Content-Length, bodies too long
// or too deep, clients that send their request slowly, and more connections
// than workers do not take its memory or its workers, nor leave a request
// unanswered.

#include "Server.h"
#include "TableStore.h"
#include "TestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace backendserver;

namespace {

const std::string kAppId = "3A2B1C0D-9E8F-4A7B-8C6D-5E4F3A2B1C0D";
const std::string kApiKey = "0D1C2B3A-4F5E-4D6C-8B7A-9F8E7D6C5B4A";

// A plain TCP connection to the server, to send exactly the bytes a test wants.
class RawConnection {
public:
    explicit RawConnection(int port) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~RawConnection() { close(_socket); }

    // False once the server has closed the connection.
    bool send(const std::string& bytes) {
        return ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // The next `count` answers (heads and bodies), or what came of them
    // when the connection closed or the time was up.
    std::vector<std::string> readAnswers(int count, std::chrono::milliseconds within) {
        std::vector<std::string> answers;
        const auto end = std::chrono::steady_clock::now() + within;
        while (static_cast<int>(answers.size()) < count && std::chrono::steady_clock::now() < end) {
            const std::size_t headEnd = _pending.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const std::size_t lengthAt = _pending.find("Content-Length: ");
                const std::size_t length =
                    lengthAt < headEnd ? std::strtoul(_pending.c_str() + lengthAt + 16, nullptr, 10) : 0;
                if (_pending.size() >= headEnd + 4 + length) {
                    answers.push_back(_pending.substr(0, headEnd + 4 + length));
                    _pending.erase(0, headEnd + 4 + length);
                    continue;
                }
            }
            if (receiveInto(_pending) == Received::Closed) {
                break;
            }
        }
        return answers;
    }
    // What arrives until the server closes the connection (or the time is up).
    std::string readUntilClosed(std::chrono::milliseconds within, bool* closed = nullptr) {
        std::string received;
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            if (receiveInto(received) == Received::Closed) {
                if (closed) {
                    *closed = true;
                }
                return received;
            }
        }
        if (closed) {
            *closed = false;
        }
        return received;
    }

private:
    enum class Received { Nothing, Bytes, Closed };
    // Waits up to 20 ms for bytes and appends what came.
    Received receiveInto(std::string& into) {
        pollfd wait{_socket, POLLIN, 0};
        if (poll(&wait, 1, 20) <= 0) {
            return Received::Nothing;
        }
        char buffer[4096];
        const ssize_t got = recv(_socket, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return Received::Closed;
        }
        into.append(buffer, static_cast<size_t>(got));
        return Received::Bytes;
    }

    int _socket;
    std::string _pending;
};

std::string authHeaders() {
    return "Host: x\r\nX-Application-Id: " + kAppId + "\r\nX-Api-Key: " + kApiKey + "\r\n";
}

std::string findRequest() {
    return "GET /api/data/BK_ITEMS HTTP/1.1\r\n" + authHeaders() + "\r\n";
}

bool isAnswer(const std::string& answer, int status) {
    return answer.rfind("HTTP/1.1 " + std::to_string(status), 0) == 0;
}

// The process's peak resident memory so far.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class AbuseTest : public ::testing::Test {
protected:
    explicit AbuseTest(std::size_t workers = 64,
                       std::chrono::milliseconds readBound = std::chrono::milliseconds(400)) {
        folder.write(
            "BK_ITEMS.json",
            R"([{"objectId": "i1", "created": {"$date": "2024-01-01T00:00:00.000Z"}, "updated": null}])");
        store.loadDirectory(folder.path());
        Server::Settings settings{kAppId, kApiKey, true, {}, [] { return std::int64_t{0}; }};
        settings.requestReadBound = readBound;
        settings.workers = workers;
        server = std::make_unique<Server>(store, settings);
        port = server->start("127.0.0.1", 0);
    }

    ~AbuseTest() override { server->stop(); }

    httplib::Headers auth() const { return {{"X-Application-Id", kAppId}, {"X-Api-Key", kApiKey}}; }
    std::size_t recordCount() {
        httplib::Client client("127.0.0.1", port);
        auto answer = client.Get("/api/data/BK_ITEMS?pageSize=100", auth());
        return answer && answer->status == 200 ? nlohmann::json::parse(answer->body).size() : 0;
    }
    std::size_t deviceCount() {
        httplib::Client client("127.0.0.1", port);
        auto answer = client.Get("/control/registrations", auth());
        return answer && answer->status == 200 ? nlohmann::json::parse(answer->body)["devices"].size() : 99;
    }

    backendserver::testing::TemporaryFolder folder;
    TableStore store;
    std::unique_ptr<Server> server;
    int port = 0;
};

// A chunked body is refused before it is read, on any path, with or
// without credentials, and the connection closes: a client that waits
// after the head gets the refusal, one that goes on sending is cut off.
TEST_F(AbuseTest, ABodyWithoutContentLengthIsRefusedUnread) {
    for (const char* path : {"/control/upsert?table=BK_ITEMS", "/api/data/BK_ITEMS", "/nowhere"}) {
        for (bool credentials : {true, false}) {
            std::string head =
                std::string("POST ") + path + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n";
            if (credentials) {
                head += "X-Application-Id: " + kAppId + "\r\nX-Api-Key: " + kApiKey + "\r\n";
            }
            RawConnection waiting(port);
            ASSERT_TRUE(waiting.send(head + "\r\n"));
            bool closed = false;
            const std::string answer = waiting.readUntilClosed(std::chrono::seconds(5), &closed);
            EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << path << ": " << answer.substr(0, 80);
            EXPECT_NE(answer.find("Content-Length of at most"), std::string::npos);
            EXPECT_TRUE(closed) << path;

            RawConnection sending(port);
            ASSERT_TRUE(sending.send(head + "\r\n"));
            const std::string chunk = "100000\r\n" + std::string(0x100000, '[') + "\r\n";
            int sent = 0;
            while (sent < 1024 && sending.send(chunk)) {
                ++sent;
            }
            EXPECT_LT(sent, 1024) << path << ": a GiB went in";
        }
    }
}

// A client that sends its request a line at a time, slowly, is dropped once
// the read bound has passed; the server answers others all along.
TEST_F(AbuseTest, SlowClientsAreDroppedAndOthersAreServed) {
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        slow.back()->send("GET /api/data/BK_ITEMS HTTP/1.1\r\n");
    }
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(5, 0);
    const httplib::Headers auth = {{"X-Application-Id", kAppId}, {"X-Api-Key", kApiKey}};
    bool dropped = false;
    for (int step = 0; step < 30 && !dropped; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (auto& connection : slow) {
            connection->send("X-Slow: " + std::to_string(step) + "\r\n");
        }
        auto answer = client.Get("/api/data/BK_ITEMS", auth);
        ASSERT_TRUE(answer) << "step " << step;
        EXPECT_EQ(answer->status, 200);
        bool closed = false;
        slow.front()->readUntilClosed(std::chrono::milliseconds(1), &closed);
        dropped = closed;
    }
    EXPECT_TRUE(dropped);
    for (auto& connection : slow) {
        bool closed = false;
        connection->readUntilClosed(std::chrono::seconds(2), &closed);
        EXPECT_TRUE(closed);
    }
}

// Hostile bodies get a fault that says what is wrong, and change nothing:
// the table keeps its record, no device is registered. A body too long for
// its route is refused before it is read; one nested too deep before it is
// parsed, so that even the largest body the server reads costs it only a
// few times its size.
TEST_F(AbuseTest, HostileBodiesAreRefusedAndChangeNothing) {
    const auto post = [](const std::string& path, const std::string& length, const std::string& body) {
        return "POST " + path + " HTTP/1.1\r\n" + authHeaders() +
               "Content-Type: application/json\r\nContent-Length: " + length + "\r\n\r\n" + body;
    };
    const auto full = [post](const std::string& path, const std::string& body) {
        return post(path, std::to_string(body.size()), body);
    };
    const std::string deep(60 * 1024, '[');
    const std::string huge(32 * 1024 * 1024, '[');
    const struct {
        const char* what;
        std::function<std::string()> request;
        int status;
        const char* message;
        bool measurePeak;
    } cases[] = {
        {"32 MiB of [ to the registrations",
         [&] { return post("/api/messaging/registrations", "33554432", std::string(65536, '[')); }, 413,
         "request bodies on /api/ need a Content-Length of at most 65536 bytes", false},
        {"60 KiB of [ to the registrations", [&] { return full("/api/messaging/registrations", deep); }, 400,
         "nested deeper than 64 levels", false},
        {"65 levels in a subscription",
         [&] {
             return full("/api/messaging/news/subscribe",
                         R"({"registrationId": )" + std::string(64, '[') + std::string(64, ']') + "}");
         },
         400, "nested deeper than 64 levels", false},
        {"brackets in a text are no nesting",
         [&] { return full("/api/messaging/registrations", R"({"deviceToken": ")" + deep + R"("})"); }, 400,
         "bad device token", false},
        {"32 MiB of [ to the upsert", [&] { return full("/control/upsert?table=BK_ITEMS", huge); }, 400,
         "nested deeper than 64 levels", true},
        {"a body longer than the upsert takes",
         [&] { return post("/control/upsert?table=BK_ITEMS", "41943040", ""); }, 413,
         "need a Content-Length of at most 33554432 bytes", false},
        {"a length beyond any number",
         [&] { return post("/api/messaging/registrations", "99999999999999999999999", ""); }, 413,
         "need a Content-Length of at most 65536 bytes", false},
    };
    for (const auto& c : cases) {
        const long before = peakKilobytes();
        RawConnection connection(port);
        ASSERT_TRUE(connection.send(c.request())) << c.what;
        const auto answers = connection.readAnswers(1, std::chrono::seconds(20));
        ASSERT_EQ(answers.size(), 1u) << c.what;
        EXPECT_TRUE(isAnswer(answers[0], c.status)) << c.what << ": " << answers[0].substr(0, 200);
        EXPECT_NE(answers[0].find(c.message), std::string::npos) << c.what << ": " << answers[0];
        if (c.measurePeak) {
            // The body, its copy here and what reading it took.
            EXPECT_LT(peakKilobytes() - before, 5 * 32 * 1024) << c.what;
        }
        EXPECT_EQ(recordCount(), 1u) << c.what;
        EXPECT_EQ(deviceCount(), 0u) << c.what;
    }
}

// Requests sent back to back on one connection are answered in turn.
TEST_F(AbuseTest, PipelinedRequestsAreAllAnswered) {
    RawConnection connection(port);
    ASSERT_TRUE(connection.send(findRequest() + findRequest() + findRequest()));
    const auto answers = connection.readAnswers(3, std::chrono::seconds(5));
    ASSERT_EQ(answers.size(), 3u);
    for (const auto& answer : answers) {
        EXPECT_TRUE(isAnswer(answer, 200)) << answer.substr(0, 80);
    }
}

// A connection that sends nothing is closed once the bound has passed, with
// nothing sent to it.
TEST_F(AbuseTest, AnIdleConnectionIsClosedAfterTheBound) {
    RawConnection idle(port);
    RawConnection idleAfterAnAnswer(port);
    ASSERT_TRUE(idleAfterAnAnswer.send(findRequest()));
    ASSERT_EQ(idleAfterAnAnswer.readAnswers(1, std::chrono::seconds(5)).size(), 1u);
    for (RawConnection* connection : {&idle, &idleAfterAnAnswer}) {
        bool closed = false;
        EXPECT_EQ(connection->readUntilClosed(std::chrono::seconds(5), &closed), "");
        EXPECT_TRUE(closed);
    }
}

class TwoWorkersTest : public AbuseTest {
protected:
    TwoWorkersTest() : AbuseTest(2, std::chrono::seconds(30)) {}
};

// Kept-alive connections that wait for their next request hold no worker:
// with two workers, eight idle connections leave both to whoever asks.
TEST_F(TwoWorkersTest, IdleConnectionsHoldNoWorker) {
    std::vector<std::unique_ptr<RawConnection>> kept;
    for (int i = 0; i < 8; ++i) {
        kept.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(kept.back()->send(findRequest()));
        const auto answers = kept.back()->readAnswers(1, std::chrono::seconds(3));
        ASSERT_EQ(answers.size(), 1u) << "connection " << i;
        EXPECT_TRUE(isAnswer(answers[0], 200));
    }
    httplib::Client other("127.0.0.1", port);
    other.set_read_timeout(3, 0);
    const auto answer = other.Get("/api/data/BK_ITEMS", auth());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    for (auto& connection : kept) {
        ASSERT_TRUE(connection->send(findRequest()));
    }
    for (auto& connection : kept) {
        const auto answers = connection->readAnswers(1, std::chrono::seconds(3));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(isAnswer(answers[0], 200));
    }
}

class OneWorkerTest : public AbuseTest {
protected:
    OneWorkerTest() : AbuseTest(1, std::chrono::milliseconds(300)) {}
};

// A request that waits for a worker longer than the read bound is still
// answered: the bound is on the client's sending, not on the server's queue.
TEST_F(OneWorkerTest, RequestsWaitingForAWorkerAreAnswered) {
    httplib::Client control("127.0.0.1", port);
    ASSERT_EQ(control.Post("/control/delay?ms=400", auth(), "", "text/plain")->status, 200);
    std::vector<std::unique_ptr<RawConnection>> waiting;
    for (int i = 0; i < 4; ++i) {
        waiting.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(waiting.back()->send(findRequest()));
    }
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        const auto answers = waiting[i]->readAnswers(1, std::chrono::seconds(10));
        ASSERT_EQ(answers.size(), 1u) << "request " << i << " dropped";
        EXPECT_TRUE(isAnswer(answers[0], 200)) << answers[0].substr(0, 80);
    }
    EXPECT_EQ(control.Post("/control/reset", auth(), "", "text/plain")->status, 200);
}

} // namespace
