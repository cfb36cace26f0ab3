// Downloads of single addresses and the adapter slot of the network manager.
#include "TestHTTPServer.h"

#include "DataDownloader.h"
#include "MyNetworkManager.h"

#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/Thread.h"
#include "net/URLConnection.h"
#include "net/URLError.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <numeric>

namespace {

// What one progress download reported.
struct Download {
    std::vector<int32_t> percentages;
    int completions = 0;
    std::optional<ns::Data> data;
    std::shared_ptr<ns::Error> error;
    // Once set it stays set: both callbacks OR into it, so a single call on another thread is
    // still visible when finish checks it.
    bool offMainThread = false;
};

// Runs the network manager against a local HTTP server. Handlers run on the server's side while
// the test drives the main run loop, and the gate is what keeps the two in step.
class MyNetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server();
        // The handler reads pieces when a request arrives, not here, so a test may fill the list
        // after SetUp as long as it does so before starting the download.
        s.Get("/pieces", [this](const httplib::Request&, httplib::Response& res) { servePieces(res); });
        // The redirect carries a body of its own, "moved", so its response announces a length of 5
        // bytes before the one of /pieces does.
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/pieces");
            res.set_content("moved", "text/plain");
        });
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // Gives no answer until TearDown opens the gate, so a client with a short time-out gives
        // up first.
        s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            gate.waitUntilOpen();
            res.set_content("late", "text/plain");
        });
        server.start();
    }
    void TearDown() override {
        // The override is static and would otherwise carry over into later tests.
        net::URLConnection::setTimeoutIntervalOverride(std::nullopt);
        // Opened before the server is stopped, so that a handler still waiting in /hang or between
        // two pieces can return.
        gate.open();
        server.stop();
    }

    // The content provider is called again with the offset reached so far until the total is sent,
    // and each call writes exactly one piece. With {300, 300, 400} the offsets are 0, 300 and 600,
    // which select pieces 0, 1 and 2. A piece must not be empty: it would leave the offset where
    // it was and be selected again.
    void servePieces(httplib::Response& res) {
        size_t total = std::accumulate(pieces.begin(), pieces.end(), size_t{0});
        res.set_content_provider(total, "application/octet-stream",
                                 [this](size_t offset, size_t, httplib::DataSink& sink) {
                                     size_t start = 0;
                                     for (size_t index = 0; index < pieces.size(); ++index) {
                                         if (start == offset) {
                                             // The index equals the number of pieces already sent,
                                             // so piece 2 waits for the progress calls of pieces 0
                                             // and 1. Without the wait, pieces could arrive
                                             // together and be reported as one percentage.
                                             gate.waitUntilSignalled(static_cast<int>(index));
                                             // Each piece is filled with its own letter, 'a' for
                                             // the first, so a test can tell from the bytes that
                                             // the pieces were joined in order.
                                             std::string piece(pieces[index], static_cast<char>('a' + index));
                                             sink.write(piece.data(), piece.size());
                                             return true;
                                         }
                                         start += pieces[index];
                                     }
                                     // Reached only for an offset that is not the start of a
                                     // piece; false ends the response.
                                     return false;
                                 });
    }

    // Starts a progress download whose progress opens the gate for the next piece.
    std::shared_ptr<Download> start(const std::optional<std::string>& url, bool opensGate = true) {
        // Both callbacks share ownership of the record, so it stays valid however late they run.
        auto download = std::make_shared<Download>();
        MyNetworkManager::instance()->downloadDataFromUrlWithBlockWithProgress(
            url,
            [download](std::optional<ns::Data> data, const std::shared_ptr<ns::Error>& error) {
                // Counted rather than flagged, so that finish can notice a completion that is
                // called twice.
                ++download->completions;
                download->offMainThread = download->offMainThread || !ns::Thread::isMainThread();
                download->data = std::move(data);
                download->error = error;
            },
            [this, download, opensGate](int32_t percentage) {
                download->offMainThread = download->offMainThread || !ns::Thread::isMainThread();
                download->percentages.push_back(percentage);
                // A download that does not read /pieces must pass false, or its progress would
                // release a piece of another download too early.
                if (opensGate) {
                    gate.signal();
                }
            });
        return download;
    }

    // Runs the main run loop until the download completes, for at most 30 seconds. The assertion
    // leaves only this helper when it fails; the calling test goes on.
    void finish(const std::shared_ptr<Download>& download) {
        ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return download->completions > 0; }, 30));
        // Lets work that is still queued run, so that a second completion would be counted before
        // the check below.
        ns::RunLoop::mainRunLoop().runUntilIdle();
        EXPECT_EQ(download->completions, 1);
        EXPECT_FALSE(download->offMainThread);
    }

    // The handlers use gate and pieces, which are destroyed before the server, so TearDown has to
    // stop it first.
    TestHTTPServer server;
    // The server sends the next piece of a body only once the test has seen
    // the one before, so that every piece arrives on its own.
    TestGate gate;
    // Sizes in bytes of the pieces of the /pieces body. The server's handlers read it without a
    // lock, so it must not change while such a download runs.
    std::vector<size_t> pieces;
};

struct PiecesCase {
    const char* name;
    std::vector<size_t> pieces;
    // Expected after each piece: the share of the whole received so far, rounded down. For {1, 1,
    // 1} that is 1/3, 2/3 and 3/3, so 33, 66 and 100.
    std::vector<int32_t> percentages;
    // GoogleTest finds this by argument lookup and prints the case by its name instead of as raw
    // bytes.
    friend void PrintTo(const PiecesCase& c, std::ostream* out) { *out << c.name; }
};

class MyNetworkManagerPiecesTest : public MyNetworkManagerTest,
                                   public ::testing::WithParamInterface<PiecesCase> {};

TEST_P(MyNetworkManagerPiecesTest, ReportsThePercentageOfEveryPieceThenTheBytes) {
    ns::LogCapture log(true);
    pieces = GetParam().pieces;
    auto download = start(server.url("/pieces"));
    finish(download);
    EXPECT_EQ(download->percentages, GetParam().percentages);
    ASSERT_TRUE(download->data);
    EXPECT_FALSE(download->error);
    size_t total = std::accumulate(pieces.begin(), pieces.end(), size_t{0});
    ASSERT_EQ(download->data->length(), total);
    EXPECT_EQ(download->data->bytes()[0], 'a');
    // With three pieces the last byte is 'a' + 3 - 1, which is 'c'.
    EXPECT_EQ(download->data->bytes()[total - 1], 'a' + pieces.size() - 1);
    EXPECT_TRUE(log.contains(ns::format("Download %lu bytes", total)));
    EXPECT_TRUE(log.contains(ns::format("Just downloaded %d", GetParam().percentages[0])));
    EXPECT_TRUE(log.contains(ns::format("Succeeded! Received %lu bytes of data", total)));
}

// The last argument names each test after its case; GoogleTest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Cases, MyNetworkManagerPiecesTest,
                         ::testing::Values(PiecesCase{"ThreeOfAThousand", {300, 300, 400}, {30, 60, 100}},
                                           PiecesCase{"ThreeSingleBytes", {1, 1, 1}, {33, 66, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyNetworkManagerTest, AFurtherResponseStartsTheDataAndTheLengthAfresh) {
    ns::LogCapture log(true);
    pieces = {300, 300, 400};
    auto download = start(server.url("/moved"));
    finish(download);
    // Had the redirect's length of 5 been kept, the first 300 bytes would count as 6000 percent;
    // had its body been kept, the data below would be 1005 bytes long.
    EXPECT_EQ(download->percentages, (std::vector<int32_t>{30, 60, 100}));
    ASSERT_TRUE(download->data);
    EXPECT_EQ(download->data->length(), 1000u);
    // The redirect's own answer announced 5 bytes, the final one 1,000.
    auto first = std::find(log.lines().begin(), log.lines().end(), "Download 5 bytes");
    ASSERT_NE(first, log.lines().end());
    // The search begins at the first match, so it also proves the order of the two lines.
    EXPECT_NE(std::find(first, log.lines().end(), "Download 1000 bytes"), log.lines().end());
}

TEST_F(MyNetworkManagerTest, ErrorStatusIsAFailureNamingTheStatus) {
    ns::LogCapture log(true);
    auto download = start(server.url("/missing"));
    finish(download);
    // The 404 answer has a body, "not here", but it is not handed over as data.
    EXPECT_FALSE(download->data);
    ASSERT_TRUE(download->error);
    EXPECT_NE(download->error->localizedDescription().find("404"), std::string::npos);
    EXPECT_TRUE(
        log.contains("Connection failed! Error - The server answered with HTTP status 404 (not found). " +
                     server.url("/missing")));
    EXPECT_FALSE(log.contains("Succeeded!"));
}

TEST_F(MyNetworkManagerTest, ConnectionFailureAndTimeOutPassTheConnectionsError) {
    ns::LogCapture log(true);
    std::string closed = "http://127.0.0.1:" + std::to_string(closedPort()) + "/file";
    auto refused = start(closed);
    finish(refused);
    EXPECT_FALSE(refused->data);
    ASSERT_TRUE(refused->error);
    EXPECT_EQ(refused->error->code(), net::URLErrorCannotConnectToHost);
    EXPECT_TRUE(log.contains("Connection failed! Error - Could not connect to the server. " + closed));
    EXPECT_TRUE(refused->percentages.empty());

    // Set only now, so that the refused connection above ran without the short limit. /hang stays
    // silent far longer than 0.2 seconds.
    net::URLConnection::setTimeoutIntervalOverride(0.2);
    auto late = start(server.url("/hang"));
    finish(late);
    EXPECT_FALSE(late->data);
    ASSERT_TRUE(late->error);
    EXPECT_EQ(late->error->code(), net::URLErrorTimedOut);
}

TEST_F(MyNetworkManagerTest, NoAddressLogsAndAnswersTheEmptyError) {
    ns::LogCapture log(true);
    auto download = start(std::nullopt);
    // Checked before the run loop has turned, so the completion must have been called inside
    // start.
    EXPECT_EQ(download->completions, 1); // at once
    EXPECT_FALSE(download->data);
    ASSERT_TRUE(download->error);
    EXPECT_EQ(download->error->domain(), "");
    EXPECT_EQ(download->error->code(), 0);
    EXPECT_EQ(download->error->localizedDescription(), "");
    EXPECT_TRUE(download->percentages.empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"downloadDataFromUrl: url NULL"});

    log.clear();
    // Both callbacks may be null; the log line is then the only trace of the call.
    MyNetworkManager::instance()->downloadDataFromUrlWithBlockWithProgress(std::nullopt, nullptr, nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"downloadDataFromUrl: url NULL"});
}

TEST_F(MyNetworkManagerTest, AddressThatFormsNoURLEndsAtOnceWithTheEmptyError) {
    auto download = start(std::string("not an address"));
    EXPECT_EQ(download->completions, 1);
    EXPECT_FALSE(download->data);
    ASSERT_TRUE(download->error);
    EXPECT_EQ(download->error->code(), 0);
}

TEST_F(MyNetworkManagerTest, TwoDownloadsAtOnceRunIndependently) {
    pieces = {300, 300, 400};
    auto slow = start(server.url("/pieces"));
    auto quick = start(server.url("/hello"), false);
    // The run loop serves both downloads, so quick may complete during this call; the next finish
    // then finds it done and does not wait.
    finish(slow);
    finish(quick);
    EXPECT_EQ(slow->percentages, (std::vector<int32_t>{30, 60, 100}));
    EXPECT_EQ(slow->data->length(), 1000u);
    EXPECT_EQ(quick->percentages, (std::vector<int32_t>{100}));
    EXPECT_EQ(quick->data->toString(), "hello");
}

TEST_F(MyNetworkManagerTest, DataFetchAnswersTheBytesOnTheMainQueueOrNothing) {
    std::vector<std::optional<ns::Data>> results;
    bool onMain = true;
    auto fetch = [&](const std::optional<std::string>& url) {
        MyNetworkManager::instance()->downloadDataFromUrlWithBlock(url, [&](std::optional<ns::Data> data) {
            onMain = onMain && ns::Thread::isMainThread();
            results.push_back(std::move(data));
        });
    };
    fetch(std::nullopt);
    ASSERT_EQ(results.size(), 1u); // at once, on the calling thread
    EXPECT_FALSE(results[0]);

    fetch(server.url("/hello"));
    fetch(server.url("/missing"));
    fetch("http://127.0.0.1:" + std::to_string(closedPort()) + "/");
    // None of the three fetches may have answered yet: their results are delivered only when the
    // main run loop turns.
    EXPECT_EQ(results.size(), 1u);
    ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return results.size() == 4; }, 30));
    EXPECT_TRUE(onMain);
    // The three answers may arrive in any order, so the results are counted instead of matched by
    // position.
    int withBytes = 0;
    for (const auto& result : results) {
        if (result) {
            ++withBytes;
            EXPECT_EQ(result->toString(), "hello");
        }
    }
    EXPECT_EQ(withBytes, 1);
}

TEST_F(MyNetworkManagerTest, ImageFetchDecodesTheBytesOrAnswersNothing) {
    auto png = ns::Data::dataWithContentsOfFile(PROJECT_SOURCE_DIR
                                                "/apps/comparison/sample-data/files/images/kv-logo.png");
    ASSERT_TRUE(png);
    server.server().Get("/logo.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png->toString(), "image/png");
    });
    std::vector<std::shared_ptr<ui::Image>> images;
    // Text that is no image and an error status must both end in a null image, with the completion
    // still called.
    for (const char* path : {"/logo.png", "/hello", "/missing"}) {
        MyNetworkManager::instance()->fetchImageFromURLCompletion(server.url(path),
                                                                  [&](std::shared_ptr<ui::Image> image) {
                                                                      EXPECT_TRUE(ns::Thread::isMainThread());
                                                                      images.push_back(std::move(image));
                                                                  });
        ASSERT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return images.size() == 1; }, 30));
        if (std::string(path) == "/logo.png") {
            EXPECT_TRUE(images[0]) << "a PNG decodes";
        } else {
            EXPECT_FALSE(images[0]) << path;
        }
        // Emptied so that the wait for size 1 works again for the next path.
        images.clear();
    }
}

TEST(DataDownloader, PercentageStaysInTheThirtyTwoBitRange) {
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    constexpr int32_t least = std::numeric_limits<int32_t>::min();
    struct Case {
        uint64_t received;
        int64_t expected;
        int32_t percentage;
    };
    // A negative expected length takes part in the division with its sign: 5 of -1 gives -500, and
    // 30000000 of -1 would give -3000000000, which is held at the lowest 32-bit value. An expected
    // length of 0 gives the highest value once something was received, and 0 when nothing was.
    for (const Case& c : {Case{300, 1000, 30}, Case{600, 1000, 60}, Case{1000, 1000, 100}, Case{1, 3, 33},
                          Case{2, 3, 66}, Case{3, 3, 100}, Case{5, -1, -500}, Case{30000000, -1, least},
                          Case{5, 0, most}, Case{0, 0, 0}, Case{0, -1, 0}}) {
        EXPECT_EQ(DataDownloader::percentageOfReceivedExpected(c.received, c.expected), c.percentage)
            << c.received << " of " << c.expected;
    }
}

TEST(MyNetworkManager, SyncWithoutAdapterOrWithTheBaseAdapterDoesNothing) {
    auto manager = MyNetworkManager::instance();
    // These two checks read the starting state, so they have to come before the setters below.
    EXPECT_FALSE(manager->isDataDownloaded());
    EXPECT_FALSE(manager->adapter());
    manager->setNetworkAdapter(std::make_shared<MyNetworkAdapter>());
    int calls = 0;
    manager->adapter()->synchBaseDataWithCompletion([&](const std::shared_ptr<ns::Error>&) { ++calls; });
    ns::RunLoop::mainRunLoop().runUntilIdle();
    // The base adapter does not even call the completion, so a caller must not wait for it.
    EXPECT_EQ(calls, 0);
    manager->setDataDownloaded();
    EXPECT_TRUE(manager->isDataDownloaded());
}

} // namespace
