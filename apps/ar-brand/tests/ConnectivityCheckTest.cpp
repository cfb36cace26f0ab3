// The connectivity check against answers that never end, are huge, stall or carry characters of
// several bytes: it decides by the status at once and reads no more than its one read needs.
#include "KestovaTest.h"

#include "engine/web/HttpWebRequest.h"
#include "engine/web/StreamReader.h"
#include "engine/web/WebException.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace engine;

namespace {

// A local server whose bodies are written piece by piece while the client reads, counting what
// it managed to send before the client went away.
class StreamingServer {
public:
    StreamingServer() {
        server_.set_keep_alive_max_count(1);
        server_.Get("/endless", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.has_param("status"))
                res.status = std::stoi(req.get_param_value("status"));
            res.set_chunked_content_provider(
                "text/plain", [this](std::size_t, httplib::DataSink& sink) { return send(sink); },
                [this](bool) { finished(); });
        });
        server_.Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                std::size_t(1) << 32, "text/plain",
                [this](std::size_t, std::size_t, httplib::DataSink& sink) { return send(sink); },
                [this](bool) { finished(); });
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
                    if (offset == 0)
                        return sink.write("0123456789", 10);
                    std::unique_lock<std::mutex> lock(mutex_);
                    changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
                    return false;
                });
        });
        // Announces 100 bytes, sends 10 and hangs up when told to (hangUp).
        server_.Get("/cut", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "text/plain",
                                     [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset == 0)
                                             return sink.write("0123456789", 10);
                                         std::unique_lock<std::mutex> lock(mutex_);
                                         changed_.wait_for(lock, std::chrono::seconds(20),
                                                           [this] { return released_ || hungUp_; });
                                         return false;
                                     });
        });
        server_.Get("/text", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("body"), "text/plain; charset=utf-8");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~StreamingServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void hangUp() {
        std::lock_guard<std::mutex> lock(mutex_);
        hungUp_ = true;
        changed_.notify_all();
    }

    // The bytes sent once the body's writer has seen the client go (at most 20 s of waiting).
    std::size_t bytesSentWhenDone() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; });
        return sent_;
    }

private:
    bool send(httplib::DataSink& sink) {
        static const std::string piece(4096, 'x');
        if (!sink.write(piece.data(), piece.size()))
            return false;
        std::lock_guard<std::mutex> lock(mutex_);
        sent_ += piece.size();
        return true;
    }
    void finished() {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
        changed_.notify_all();
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t sent_ = 0;
    bool done_ = false;
    bool released_ = false;
    bool hungUp_ = false;
};

class ConnectivityCheck : public KestovaTest {
protected:
    void SetUp() override {
        KestovaTest::SetUp();
        // Long enough that only a check that waits for the body's end could run into it.
        BuildData::setNumber("ConnectivityTimeoutSeconds", 15);
    }
    StreamingServer server;
};

// Far below what the bodies would hold, far above what a few buffers take.
constexpr std::size_t kBoundedBytes = 64u << 20;

} // namespace

TEST_F(ConnectivityCheck, BodiesWithoutEndOrOfGigabytesAreDecidedByTheirStatusAtOnce) {
    const std::pair<const char*, std::string> cases[] = {
        {"/endless", std::string(80, 'x')},
        {"/huge", std::string(80, 'x')},
        {"/endless?status=299", ""}, // a failure status: the body is never read
        {"/endless?status=503", ""},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        StreamingServer local;
        EXPECT_EQ(DocumentViewerController::FetchUrlText(local.url(path)), expected);
        EXPECT_LT(local.bytesSentWhenDone(), kBoundedBytes);
    }
}

TEST_F(ConnectivityCheck, ABodyThatStallsGivesWhatArrivedWithoutWaitingForTheRest) {
    EXPECT_EQ(DocumentViewerController::FetchUrlText(server.url("/stall")),
              "0123456789" + std::string(70, '\0'));
}

TEST_F(ConnectivityCheck, CharactersAreCountedAsCharactersNotBytes) {
    const std::string e = "\xC3\xA9";            // é, two bytes, one character
    const std::string grin = "\xF0\x9F\x98\x80"; // U+1F600, four bytes, two UTF-16 characters
    const std::string euro = "\xE2\x82\xAC";     // €, three bytes
    std::string manyE, manyGrins;
    for (int i = 0; i < 100; ++i) {
        manyE += e;
        manyGrins += grin;
    }
    std::string eightyE, fortyGrins;
    for (int i = 0; i < 80; ++i)
        eightyE += e;
    for (int i = 0; i < 40; ++i)
        fortyGrins += grin;
    const std::pair<std::string, std::string> cases[] = {
        {manyE, eightyE},
        {manyGrins, fortyGrins},
        {"\xEF\xBB\xBF" + euro + "1", euro + "1" + std::string(78, '\0')}, // the byte order mark is skipped
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b" +
             std::string(77, '\0')},                                          // a stray byte reads as U+FFFD
        {std::string(79, 'a') + grin, std::string(79, 'a') + "\xEF\xBF\xBD"}, // half a pair at the end
    };
    for (const auto& [body, expected] : cases) {
        httplib::Params params{{"body", body}};
        const std::string text = DocumentViewerController::FetchUrlText(
            server.url("/text?" + httplib::detail::params_to_query_str(params)));
        EXPECT_EQ(text, expected) << body;
    }
}

TEST_F(ConnectivityCheck, AWholeBodyReadsBackWithCharactersSplitAcrossTheReadersPieces) {
    // Characters of two, three and four bytes that straddle the reader's 1024-byte pieces, and a
    // stray byte at a piece's end: reading to the end gives the text back, U+FFFD for the stray.
    const std::string e = "\xC3\xA9", euro = "\xE2\x82\xAC", grin = "\xF0\x9F\x98\x80";
    const std::pair<std::string, std::string> cases[] = {
        {std::string(1023, 'a') + e + "z", std::string(1023, 'a') + e + "z"},
        {std::string(1022, 'a') + euro + "z", std::string(1022, 'a') + euro + "z"},
        {std::string(1021, 'a') + grin + std::string(1030, 'b') + grin,
         std::string(1021, 'a') + grin + std::string(1030, 'b') + grin},
        {std::string(1023, 'a') + '\xFF' + 'z', std::string(1023, 'a') + "\xEF\xBF\xBDz"},
    };
    for (const auto& [body, expected] : cases) {
        SCOPED_TRACE(expected.size());
        httplib::Params params{{"body", body}};
        auto response =
            web::HttpWebRequest::Create(server.url("/text?" + httplib::detail::params_to_query_str(params)))
                ->GetResponse();
        ASSERT_EQ(response->StatusCode(), 200);
        web::StreamReader reader(*response);
        std::u16string text;
        char16_t buffer[300];
        for (int n; (n = reader.Read(buffer, 0, 300)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        EXPECT_EQ(web::StreamReader::ToUtf8(text.data(), text.size()), expected);
        EXPECT_EQ(reader.Read(buffer, 0, 300), 0); // and stays at its end
        reader.Close();
    }
}

TEST_F(ConnectivityCheck, AnErrorStatusRaisesAWebException) {
    EXPECT_THROW(web::HttpWebRequest::Create(server.url("/endless?status=503"))->GetResponse(),
                 web::WebException);
}

TEST_F(ConnectivityCheck, ABodyCutShortRaisesAnIOExceptionInsteadOfEndingQuietly) {
    auto response = web::HttpWebRequest::Create(server.url("/cut"))->GetResponse();
    ASSERT_EQ(response->StatusCode(), 200);
    server.hangUp();
    web::StreamReader reader(*response);
    std::u16string text;
    char16_t buffer[300];
    const auto readToTheEnd = [&] {
        for (int n; (n = reader.Read(buffer, 0, 300)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
    };
    EXPECT_THROW(readToTheEnd(), web::IOException);
    // What did arrive was handed over as it came.
    const std::string got = web::StreamReader::ToUtf8(text.data(), text.size());
    EXPECT_EQ(got, std::string("0123456789").substr(0, got.size()));
}
