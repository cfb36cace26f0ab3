/*
 * Checks the blocking stream reader against a local HTTP server: the order and completeness of a
 * long body, the moment the head arrives, closing midway, and a failed connection. Each successful
 * case registers a handler, starts the server, opens a stream on its address and reads from it on
 * the test's own thread.
 */
#include "TestHTTPServer.h"

#include "net/URLError.h"
#include "net/URLResponseStream.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

net::URLRequest requestFor(const std::string& address) {
    return net::URLRequest::requestWithURL(net::URL::URLWithString(address));
}

// Every byte of the body, read in pieces of at most `piece` bytes.
std::string readAll(net::URLResponseStream& stream, std::size_t piece, std::shared_ptr<ns::Error>* error) {
    std::string body;
    std::vector<char> buffer(piece);
    for (;;) {
        const long n = stream.read(buffer.data(), buffer.size(), error);
        // Zero is the end of the body and a negative count is a failure. "(failed)" can't equal
        // the expected body, which holds only digits and commas.
        if (n <= 0)
            return n < 0 ? "(failed)" : body;
        body.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

} // namespace

TEST(URLResponseStream, AReaderThatLagsGetsEveryByteInOrderWhileTheLoadPausesAndGoesOn) {
    // Many times the stream's buffer, so that the load pauses and resumes again and again.
    std::string body;
    // Counting numbers make each stretch of the body different, so a piece lost, repeated or
    // swapped breaks the comparison.
    for (int i = 0; body.size() < 40 * net::URLResponseStream::BufferLimit; ++i)
        body += std::to_string(i) + ",";
    TestHTTPServer server;
    server.server().Get("/body", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "text/plain");
    });
    server.start();
    std::shared_ptr<net::HTTPURLResponse> head;
    std::shared_ptr<ns::Error> error;
    auto stream = net::URLResponseStream::open(requestFor(server.url("/body")), &head, &error);
    ASSERT_TRUE(stream) << (error ? error->localizedDescription() : "");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->statusCode(), 200);
    // Let the network fill the buffer up to its limit before the first read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readAll(*stream, 1000, &error), body);
    EXPECT_FALSE(error);
}

TEST(URLResponseStream, TheHeadIsThereBeforeTheBodyAndClosingStopsTheLoad) {
    // Declared before the server, so it is destroyed after it: the handler holds it by reference.
    TestGate gate;
    TestHTTPServer server;
    server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_chunked_content_provider("text/plain", [&](std::size_t offset, httplib::DataSink& sink) {
            // httplib calls the provider again with the offset reached. The first call sends "ab";
            // the second, at offset 2, waits on the gate, so the body can't end before the test
            // has read and closed.
            if (offset > 0) {
                gate.waitUntilOpen();
                return false;
            }
            return sink.write("ab", 2);
        });
    });
    server.start();
    std::shared_ptr<net::HTTPURLResponse> head;
    auto stream = net::URLResponseStream::open(requestFor(server.url("/slow")), &head, nullptr);
    ASSERT_TRUE(stream);
    EXPECT_EQ(head->statusCode(), 404);
    char buffer[16];
    // The buffer has room for 16 bytes but only 2 were sent, so a read must answer what is there
    // instead of waiting for a full buffer.
    EXPECT_EQ(stream->read(buffer, sizeof buffer, nullptr), 2);
    stream->close();
    // A closed stream reads as ended (0), not as failed (negative).
    EXPECT_EQ(stream->read(buffer, sizeof buffer, nullptr), 0);
    // Lets a provider still waiting on the gate return, so that its handler can finish.
    gate.open();
}

TEST(URLResponseStream, AFailureBeforeTheHeadAnswersNoStreamAndTheError) {
    std::shared_ptr<ns::Error> error;
    auto stream = net::URLResponseStream::open(
        requestFor("http://127.0.0.1:" + std::to_string(closedPort()) + "/"), nullptr, &error);
    EXPECT_FALSE(stream);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), net::URLErrorCannotConnectToHost);
}
