/*
 * Drives URL loads against a local HTTP server and checks what comes back through delegate
 * callbacks, blocking calls and handlers on a queue. The fixture registers the routes and starts
 * the server; load then starts a connection with a Recorder and turns the run loop until that
 * Recorder is done. Routes that must stay unanswered wait at the shared gate, which a test opens
 * when they may go on, and which TearDown opens before it stops the server. The tests of URL
 * itself need no server and check parsing and escaping.
 */
#include "TestHTTPServer.h"

#include "foundation/RunLoop.h"
#include "net/HTTPURLResponse.h"
#include "net/URLConnection.h"
#include "net/URLError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// Writes down every callback, and whether it came on the starting thread.
class Recorder : public net::URLConnectionDelegate {
public:
    std::vector<std::string> events;
    std::vector<std::shared_ptr<net::URLResponse>> responses;
    ns::Data data;
    std::shared_ptr<ns::Error> error;
    bool done = false;
    bool onOtherThread = false;
    // Runs inside the data callback, so a test can act on the connection, for example cancel it,
    // in the middle of a load.
    std::function<void(net::URLConnection&)> afterData;

    void connectionDidReceiveResponse(net::URLConnection&,
                                      const std::shared_ptr<net::URLResponse>& response) override {
        note();
        responses.push_back(response);
        // A new head starts a new body, so bytes that came with an earlier answer don't mix with
        // the final one's.
        data = ns::Data();
        auto http = std::dynamic_pointer_cast<net::HTTPURLResponse>(response);
        // The entry holds status and announced length, as in "response 200 11"; a response that
        // isn't HTTP is written with status 0.
        events.push_back("response " + std::to_string(http ? http->statusCode() : 0) + " " +
                         std::to_string(response->expectedContentLength()));
    }
    void connectionDidReceiveData(net::URLConnection& connection, const ns::Data& piece) override {
        note();
        data.appendData(piece);
        // How many pieces a body comes in depends on the network, so a run of them makes one entry
        // and the expected lists stay stable.
        if (events.empty() || events.back() != "data") {
            events.push_back("data");
        }
        if (afterData) {
            afterData(connection);
        }
    }
    void connectionDidFailWithError(net::URLConnection&, const std::shared_ptr<ns::Error>& failure) override {
        note();
        error = failure;
        events.push_back("fail " + std::to_string(failure->code()));
        done = true;
    }
    void connectionDidFinishLoading(net::URLConnection&) override {
        note();
        events.push_back("finish");
        done = true;
    }

private:
    // Taken when the Recorder is made, so it has to be made on the thread that starts the load.
    std::thread::id _thread = std::this_thread::get_id();
    // Once a callback has come on another thread the flag stays set, whatever follows.
    void note() { onOtherThread = onOtherThread || std::this_thread::get_id() != _thread; }
};

class URLConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain; charset=utf-8");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/hello");
            res.set_content("moved", "text/plain");
        });
        s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            // Sends 300 blocks of 1000 bytes with no announced length. The letter of a block
            // follows from its offset: at 27000 it is 27 % 26 = 1, a 'b', so a lost or swapped
            // block shows up in the body.
            res.set_chunked_content_provider(
                "application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                    if (offset >= 300000) {
                        sink.done();
                        return true;
                    }
                    std::string block(1000, static_cast<char>('a' + (offset / 1000) % 26));
                    sink.write(block.data(), block.size());
                    return true;
                });
        });
        // /hops/N redirects N times before it answers.
        s.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                // /hops/2 leads to /hops/1 and then /hops/0, which answers: two redirects in all.
                res.set_redirect("/hops/" + std::to_string(left - 1));
            }
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.get_header_value("X-Test") + " " + req.body, "text/plain");
        });
        s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            gate.waitUntilOpen();
            res.set_content("late", "text/plain");
        });
        s.Get("/slow-body", [this](const httplib::Request&, httplib::Response& res) {
            // The head and "first" go out at once and the rest waits at the gate, so a test gets a
            // load that has begun but can't end yet.
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) {
                    sink.write("first", 5);
                    return true;
                }
                gate.waitUntilOpen();
                sink.write("second", 6);
                sink.done();
                return true;
            });
        });
        server.start();
    }
    void TearDown() override {
        // The override is static and would otherwise carry over into the tests that follow.
        net::URLConnection::setTimeoutIntervalOverride(std::nullopt);
        // Opened before the stop, because a handler still held at the gate would delay the
        // shutdown until its 20 seconds are over.
        gate.open();
        server.stop();
    }

    // A request that has a URL is used as it is and address is ignored; otherwise one is built
    // from address. The run loop turns for at most 30 seconds, and since the checks are EXPECTs
    // the Recorder comes back even when the load didn't end.
    std::shared_ptr<Recorder> load(const std::string& address, net::URLRequest request = net::URLRequest()) {
        auto recorder = std::make_shared<Recorder>();
        if (!request.URL()) {
            request = net::URLRequest::requestWithURLCachePolicyTimeoutInterval(
                net::URL::URLWithString(address), net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData,
                60);
        }
        auto connection = net::URLConnection::connectionWithRequestDelegate(request, recorder);
        EXPECT_TRUE(connection);
        EXPECT_TRUE(ns::RunLoop::currentRunLoop().runUntil([&] { return recorder->done; }, 30));
        return recorder;
    }

    TestHTTPServer server;
    // Members are destroyed in reverse order, so the gate goes before the server; TearDown must
    // have stopped the server by then, as its handlers use the gate.
    TestGate gate;
};

TEST_F(URLConnectionTest, DeliversResponseDataAndFinishOnTheStartingThread) {
    auto recorder = load(server.url("/hello"));
    // 11 is the length of "hello world".
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"response 200 11", "data", "finish"}));
    EXPECT_EQ(recorder->data.toString(), "hello world");
    EXPECT_FALSE(recorder->onOtherThread);
    // The type comes without its charset parameter; the full value is still in the header, which
    // is found here by a lower-case name.
    EXPECT_EQ(recorder->responses[0]->MIMEType(), "text/plain");
    EXPECT_EQ(recorder->responses[0]->URL()->absoluteString(), server.url("/hello"));
    auto http = std::dynamic_pointer_cast<net::HTTPURLResponse>(recorder->responses[0]);
    EXPECT_EQ(http->valueForHTTPHeaderField("content-type"), "text/plain; charset=utf-8");
}

TEST_F(URLConnectionTest, ErrorStatusIsAnOrdinaryAnswerAtThisLayer) {
    auto recorder = load(server.url("/missing"));
    // A 404 ends with finish and not fail, so callers have to look at the status themselves.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"response 404 12", "data", "finish"}));
    EXPECT_EQ(recorder->data.toString(), "no such page");
}

TEST_F(URLConnectionTest, RedirectIsFollowedAndEachAnswerIsAResponse) {
    auto recorder = load(server.url("/moved"));
    // No data entry stands between the two heads: the redirect announces the 5 bytes of "moved",
    // but they don't reach the delegate.
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"response 302 5", "response 200 11", "data", "finish"}));
    EXPECT_EQ(recorder->data.toString(), "hello world");
    // The last response carries the address that was reached, not the one asked for.
    EXPECT_EQ(recorder->responses.back()->URL()->absoluteString(), server.url("/hello"));
}

TEST_F(URLConnectionTest, UnannouncedLengthIsMinusOneAndPiecesArriveInOrder) {
    auto recorder = load(server.url("/chunked"));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"response 200 -1", "data", "finish"}));
    ASSERT_EQ(recorder->data.length(), 300000u);
    for (size_t offset = 0; offset < 300000; offset += 1000) {
        // The first and last byte of a block are compared with the letter its offset gives, which
        // pins down both its place and its length.
        ASSERT_EQ(recorder->data.bytes()[offset], 'a' + (offset / 1000) % 26) << offset;
        ASSERT_EQ(recorder->data.bytes()[offset + 999], 'a' + (offset / 1000) % 26) << offset;
    }
}

TEST_F(URLConnectionTest, SendsMethodHeadersAndBody) {
    auto request = net::URLRequest::requestWithURL(net::URL::URLWithString(server.url("/echo")));
    request.setHTTPMethod("POST");
    request.setValueForHTTPHeaderField("one", "X-Test");
    // Header names differ only in case here, so the second value replaces the first and the server
    // sees "two".
    request.setValueForHTTPHeaderField("two", "x-test");
    request.setHTTPBody(ns::Data::fromString("payload"));
    // The request brings its own URL, so the address can stay empty.
    auto recorder = load("", request);
    EXPECT_EQ(recorder->data.toString(), "POST two payload");
}

struct FailureCase {
    const char* name;
    // A function and not a string, because the closed port is known only once the test runs.
    std::function<std::string(int closedPort)> address;
    long code;
    // GoogleTest finds this by argument lookup and prints the case's name in its messages instead
    // of raw bytes.
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class URLConnectionFailureTest : public URLConnectionTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(URLConnectionFailureTest, FailsWithTheFailingAddress) {
    std::string address = GetParam().address(closedPort());
    auto recorder = load(address);
    // The failure is the single event: no head and no finish come with it.
    ASSERT_EQ(recorder->events.size(), 1u);
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->domain(), net::URLErrorDomain);
    EXPECT_EQ(recorder->error->code(), GetParam().code);
    EXPECT_FALSE(recorder->error->localizedDescription().empty());
    // The error carries the address exactly as it was given, so a caller can tell which load
    // failed.
    EXPECT_EQ(recorder->error->userInfo().at(ns::URLErrorFailingURLStringErrorKey).asString(), address);
}

// The last argument names the tests after the cases, so a name has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, URLConnectionFailureTest,
    ::testing::Values(FailureCase{"ClosedPort",
                                  [](int port) { return "http://127.0.0.1:" + std::to_string(port) + "/x"; },
                                  net::URLErrorCannotConnectToHost},
                      FailureCase{"OtherScheme", [](int) { return std::string("ftp://127.0.0.1/file.txt"); },
                                  net::URLErrorUnsupportedURL},
                      FailureCase{"FileScheme", [](int) { return std::string("file:///etc/passwd"); },
                                  net::URLErrorUnsupportedURL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(URLConnectionTest, RedirectToAnotherSchemeFails) {
    server.server().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "file:///etc/passwd");
    });
    // The first address is plain http and is accepted; it is the Location that has to be refused,
    // before any bytes of the local file are delivered.
    auto recorder = load(server.url("/to-file"));
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->data.length(), 0u);
}

TEST_F(URLConnectionTest, IdleLoadTimesOut) {
    // Takes the place of the 60 seconds that load puts into its request, and lies far below the 20
    // after which the gate lets go by itself.
    net::URLConnection::setTimeoutIntervalOverride(0.2);
    auto recorder = load(server.url("/hang"));
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->code(), net::URLErrorTimedOut);
    EXPECT_EQ(recorder->error->localizedDescription(), "The request timed out.");
}

TEST_F(URLConnectionTest, CancelStopsCallbacksAndLetsTheDelegateGo) {
    auto recorder = std::make_shared<Recorder>();
    // Watches the Recorder without owning it, to show at the end whether the connection has let go
    // of it.
    std::weak_ptr<Recorder> weak = recorder;
    // The event is written down before this hook runs, so by the time the wait below sees "data"
    // the connection is already cancelled.
    recorder->afterData = [](net::URLConnection& connection) { connection.cancel(); };
    auto connection = net::URLConnection::connectionWithRequestDelegate(
        net::URLRequest::requestWithURL(net::URL::URLWithString(server.url("/slow-body"))), recorder);
    auto* seen = &recorder->events;
    auto keep = recorder;
    // From here keep is the test's one owning pointer; any other owner is on the connection's
    // side.
    recorder.reset();
    ASSERT_TRUE(
        ns::RunLoop::currentRunLoop().runUntil([&] { return !seen->empty() && seen->back() == "data"; }, 30));
    gate.open();
    // A later load to the same server ends after anything the first could still send.
    auto later = load(server.url("/hello"));
    // Runs whatever is still queued, so a callback that slipped past the cancel would show in the
    // events below.
    ns::RunLoop::currentRunLoop().runUntilIdle();
    // Neither "second" nor a finish or fail follows, though the gate is open: cancelling is
    // silent.
    EXPECT_EQ(keep->events, (std::vector<std::string>{"response 200 -1", "data"}));
    EXPECT_EQ(keep->data.toString(), "first");
    keep.reset();
    // The connection object is still alive here, so the pointer expires only if cancelling made it
    // drop its delegate.
    EXPECT_TRUE(weak.expired());
}

TEST_F(URLConnectionTest, TwoLoadsAtOnceRunIndependently) {
    auto slow = std::make_shared<Recorder>();
    auto fast = std::make_shared<Recorder>();
    auto a = net::URLConnection::connectionWithRequestDelegate(
        net::URLRequest::requestWithURL(net::URL::URLWithString(server.url("/slow-body"))), slow);
    auto b = net::URLConnection::connectionWithRequestDelegate(
        net::URLRequest::requestWithURL(net::URL::URLWithString(server.url("/hello"))), fast);
    // The quick load finishes while the slow one is still held by the server.
    ASSERT_TRUE(ns::RunLoop::currentRunLoop().runUntil([&] { return fast->done; }, 30));
    // The gate is still closed, so a slow load that is done by now would have ended without its
    // second piece.
    EXPECT_FALSE(slow->done);
    gate.open();
    ASSERT_TRUE(ns::RunLoop::currentRunLoop().runUntil([&] { return slow->done; }, 30));
    EXPECT_EQ(fast->data.toString(), "hello world");
    // Both pieces are there, joined without a separator.
    EXPECT_EQ(slow->data.toString(), "firstsecond");
}

TEST_F(URLConnectionTest, NoAddressGivesNoConnection) {
    // A default request has no URL, so the result is null and there is no connection on which a
    // failure could be reported.
    EXPECT_FALSE(
        net::URLConnection::connectionWithRequestDelegate(net::URLRequest(), std::make_shared<Recorder>()));
}

TEST_F(URLConnectionTest, SynchronousRequestAnswersBodyResponseOrError) {
    std::shared_ptr<net::URLResponse> response;
    std::shared_ptr<ns::Error> error;
    auto body = net::URLConnection::sendSynchronousRequestReturningResponseError(
        net::URLRequest::requestWithURL(net::URL::URLWithString(server.url("/moved"))), &response, &error);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->toString(), "hello world");
    EXPECT_FALSE(error);
    // After a redirect the caller gets the final head, 200, and not the 302 before it.
    EXPECT_EQ(std::dynamic_pointer_cast<net::HTTPURLResponse>(response)->statusCode(), 200);

    std::string address = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    // The same variables are passed again, so error has to be set by this second call; it was
    // checked to be null above.
    body = net::URLConnection::sendSynchronousRequestReturningResponseError(
        net::URLRequest::requestWithURL(net::URL::URLWithString(address)), &response, &error);
    EXPECT_FALSE(body);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), net::URLErrorCannotConnectToHost);

    // The calling (main) thread only waited: nothing was posted to its run loop.
    EXPECT_TRUE(ns::isMainThread());
    EXPECT_FALSE(ns::RunLoop::mainRunLoop().runOnce(0));
}

// Asynchronous sends hold no thread while they wait: six held by the server
// leave the global queue free for another answer's handler, and each handler
// runs once, on the queue, with the body, or with the error.
TEST_F(URLConnectionTest, AsynchronousRequestsWaitSideBySideAndAnswerOnTheQueue) {
    // Filled by handlers on the queue's threads and read by the test, both under mutex.
    struct Outcome {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::string> bodies;
        int onMainThread = 0;
        std::shared_ptr<ns::Error> error;
        int errors = 0;
    };
    auto outcome = std::make_shared<Outcome>();
    const auto send = [&](const std::string& address) {
        // The handler holds outcome by value, so one that runs after a failed ASSERT has left the
        // test still writes into live memory.
        net::URLConnection::sendAsynchronousRequestQueueCompletionHandler(
            net::URLRequest::requestWithURL(net::URL::URLWithString(address)), ns::DispatchQueue::global(),
            [outcome](std::shared_ptr<net::URLResponse>, std::optional<ns::Data> data,
                      std::shared_ptr<ns::Error> error) {
                std::lock_guard<std::mutex> lock(outcome->mutex);
                // The bool adds 0 or 1, so the sum counts handlers that ran on the main thread.
                outcome->onMainThread += ns::isMainThread();
                if (data) {
                    outcome->bodies.push_back(data->toString());
                } else {
                    outcome->error = error;
                    ++outcome->errors;
                }
                outcome->changed.notify_all();
            });
    };
    // Waits for at least these counts and answers false if they aren't reached in 20 seconds;
    // exact numbers are checked afterwards.
    const auto waitFor = [&](size_t bodies, int errors) {
        std::unique_lock<std::mutex> lock(outcome->mutex);
        return outcome->changed.wait_for(lock, std::chrono::seconds(20), [&] {
            return outcome->bodies.size() >= bodies && outcome->errors >= errors;
        });
    };
    for (int i = 0; i < 6; ++i) {
        send(server.url("/hang"));
    }
    send(server.url("/hello"));
    send("http://127.0.0.1:" + std::to_string(closedPort()) + "/");
    // With the gate closed, the one body and the one error can come only from the last two sends,
    // past the six that are held.
    ASSERT_TRUE(waitFor(1, 1));
    {
        // The block releases the mutex before the next waitFor locks it again on this thread,
        // which would otherwise deadlock.
        std::lock_guard<std::mutex> lock(outcome->mutex);
        EXPECT_EQ(outcome->bodies, std::vector<std::string>{"hello world"});
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->code(), net::URLErrorCannotConnectToHost);
    }
    gate.open();
    // Six "late" bodies and the earlier "hello world" make seven; the error count stays at one.
    ASSERT_TRUE(waitFor(7, 1));
    std::lock_guard<std::mutex> lock(outcome->mutex);
    EXPECT_EQ(std::count(outcome->bodies.begin(), outcome->bodies.end(), "late"), 6);
    EXPECT_EQ(outcome->bodies.size(), 7u);
    EXPECT_EQ(outcome->errors, 1);
    EXPECT_EQ(outcome->onMainThread, 0);
}

// The limit is the number of redirects still followed: with 2, two hops arrive and a third fails,
// and with 0 a direct answer arrives but a single hop fails. The last two cases find the same edge
// at the default.
TEST_F(URLConnectionTest, RedirectsPastTheRequestsLimitFail) {
    struct Case {
        std::optional<int> limit; // none: the default
        int hops;
        bool arrives;
    };
    const Case cases[] = {{2, 2, true},
                          {2, 3, false},
                          {0, 0, true},
                          {0, 1, false},
                          {std::nullopt, net::URLRequest::DefaultMaximumRedirects, true},
                          {std::nullopt, net::URLRequest::DefaultMaximumRedirects + 1, false}};
    for (const Case& c : cases) {
        auto request = net::URLRequest::requestWithURL(
            net::URL::URLWithString(server.url("/hops/" + std::to_string(c.hops))));
        // Left unset for an empty limit, so the request's own default is what gets tested.
        if (c.limit) {
            request.setMaximumRedirects(*c.limit);
        }
        std::shared_ptr<net::URLResponse> response;
        std::shared_ptr<ns::Error> error;
        auto body =
            net::URLConnection::sendSynchronousRequestReturningResponseError(request, &response, &error);
        // Names the failing case in the messages; -1 stands for the default limit.
        std::string label = std::to_string(c.limit.value_or(-1)) + " " + std::to_string(c.hops);
        if (c.arrives) {
            ASSERT_TRUE(body) << label;
            EXPECT_EQ(body->toString(), "arrived") << label;
        } else {
            EXPECT_FALSE(body) << label;
            ASSERT_TRUE(error) << label;
            EXPECT_EQ(error->code(), net::URLErrorHTTPTooManyRedirects) << label;
        }
    }
}

TEST_F(URLConnectionTest, ResourceTimeOutBoundsALoadThatIsNotIdleTimedOut) {
    // The body stops after its first piece; the idle time-out is far off.
    auto request = net::URLRequest::requestWithURLCachePolicyTimeoutInterval(
        net::URL::URLWithString(server.url("/slow-body")),
        net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 60);
    // Counts for the load as a whole: "first" arrives in time, yet the load ends after 0.2 seconds
    // while the idle limit is 60.
    request.setResourceTimeoutInterval(0.2);
    std::shared_ptr<ns::Error> error;
    // The response isn't wanted, so null is passed for it; the piece already received isn't
    // returned as a body either.
    auto body = net::URLConnection::sendSynchronousRequestReturningResponseError(request, nullptr, &error);
    EXPECT_FALSE(body);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), net::URLErrorTimedOut);
}

TEST(URLTest, FormsOnlyAbsoluteAddresses) {
    EXPECT_TRUE(net::URL::URLWithString("https://example.org/a?b=c"));
    EXPECT_EQ(net::URL::URLWithString("https://example.org/a?b=c")->host(), "example.org");
    // The scheme comes back in lower case, so callers can compare it directly.
    EXPECT_EQ(net::URL::URLWithString("HTTP://example.org/")->scheme(), "http");
    // The refused texts are empty, lack a scheme, have a space in the host or have nothing before
    // the colon.
    for (const char* text : {"", "no scheme", "relative/path", "http://exa mple.org/", "://x"}) {
        EXPECT_FALSE(net::URL::URLWithString(text)) << text;
    }
}

TEST(URLTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
    // Spaces become %20 and not a plus sign, and slashes, colons and quotes are escaped too, so
    // the result fits into a single query value.
    EXPECT_EQ(net::URL::stringByAddingPercentEncoding("created > '02/03/2000 12:00:00' OR x=1 "),
              "created%20%3E%20%2702%2F03%2F2000%2012%3A00%3A00%27%20OR%20x%3D1%20");
    EXPECT_EQ(net::URL::stringByAddingPercentEncoding("aZ09-._~"), "aZ09-._~");
    // Escaping works on UTF-8 bytes: "é" is the two bytes C3 and A9 and gives two escapes.
    EXPECT_EQ(net::URL::stringByAddingPercentEncoding("é&+"), "%C3%A9%26%2B");
}

} // namespace
