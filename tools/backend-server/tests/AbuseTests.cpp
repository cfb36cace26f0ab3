// The server under abuse: bodies without a Content-Length, and clients that
// send their request slowly, do not take its memory or its workers.

#include "Server.h"
#include "TableStore.h"
#include "TestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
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
    // What arrives until the server closes the connection (or the time is up).
    std::string readUntilClosed(std::chrono::milliseconds within, bool* closed = nullptr) {
        std::string received;
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            pollfd wait{_socket, POLLIN, 0};
            if (poll(&wait, 1, 20) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = recv(_socket, buffer, sizeof buffer, 0);
            if (got <= 0) {
                if (closed) {
                    *closed = true;
                }
                return received;
            }
            received.append(buffer, static_cast<size_t>(got));
        }
        if (closed) {
            *closed = false;
        }
        return received;
    }

private:
    int _socket;
};

class AbuseTest : public ::testing::Test {
protected:
    AbuseTest() {
        folder.write(
            "BK_ITEMS.json",
            R"([{"objectId": "i1", "created": {"$date": "2024-01-01T00:00:00.000Z"}, "updated": null}])");
        store.loadDirectory(folder.path());
        Server::Settings settings{kAppId, kApiKey, true, {}, [] { return std::int64_t{0}; }};
        settings.requestReadBound = std::chrono::milliseconds(400);
        server = std::make_unique<Server>(store, settings);
        port = server->start("127.0.0.1", 0);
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

} // namespace
