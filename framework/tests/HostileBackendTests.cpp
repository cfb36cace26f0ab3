// A broken or hostile backend: every answer below ends the sync with a
// logged error and a failed completion; nothing crashes, the store keeps no
// record of it, and the credentials go nowhere but to the configured origin.

#include "TestHTTPServer.h"
#include "TestHome.h"

#include "MyCoreDataManager.h"
#include "MyNetworkAdapterBackendLess.h"

#include "backend/Client.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "store/ManagedObjectContext.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace {

const std::string AppId = "5E4D3C2B-1A09-4F8E-9D7C-6B5A4F3E2D1C";
const std::string ApiKey = "C0FFEE00-1234-4ABC-8DEF-0123456789AB";

// A server of another origin that writes down what reaches it.
struct Elsewhere {
    TestHTTPServer server;
    std::mutex mutex;
    std::vector<std::string> credentialsSeen;
    std::atomic<int> requests{0};

    Elsewhere() {
        server.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            std::lock_guard<std::mutex> lock(mutex);
            for (const char* name : {"X-Api-Key", "X-Application-Id"}) {
                if (req.has_header(name)) {
                    credentialsSeen.push_back(req.get_header_value(name));
                }
            }
            res.set_content("[]", "application/json");
        });
        server.start();
    }
};

// One sync run to its end; answers its completion's error (and counts the calls).
std::shared_ptr<ns::Error> syncOnce(int& completions) {
    auto adapter = std::make_shared<MyNetworkAdapterBackendLess>();
    std::shared_ptr<ns::Error> error;
    adapter->synchBaseDataWithCompletion([&](const std::shared_ptr<ns::Error>& e) {
        ++completions;
        error = e;
    });
    EXPECT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return completions > 0; }, 60));
    ns::RunLoop::mainRunLoop().runUntilIdle();
    return error;
}

TEST(HostileBackend, EveryBadAnswerEndsInALoggedErrorWithTheStoreUnchanged) {
    TestHome home; // one store for every case, as in the application
    const std::string deep(50000, '[');
    Elsewhere elsewhere;
    const struct {
        const char* what;
        std::function<void(const httplib::Request&, httplib::Response&)> answer;
        const char* logged; // part of the "Error: ..." line
        std::string host;   // the backend host setting; empty: the hostile server
    } cases[] = {
        {"50,000 nested brackets",
         [&](const httplib::Request&, httplib::Response& res) { res.set_content(deep, "application/json"); },
         "nests deeper than", ""},
        {"50,000 nested brackets in an error answer",
         [&](const httplib::Request&, httplib::Response& res) {
             res.status = 500;
             res.set_content(deep, "application/json");
         },
         "500", ""},
        {"an answer without end",
         [&](const httplib::Request&, httplib::Response& res) {
             res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
                 static const std::string piece = "[" + std::string(64 * 1024 - 1, ' ');
                 return sink.write(piece.data(), piece.size());
             });
         },
         "longer than", ""},
        {"a redirect to another port",
         [&](const httplib::Request& req, httplib::Response& res) {
             res.set_redirect(elsewhere.server.url(req.target));
         },
         "302", ""},
        {"a plain-http host that is not this machine", nullptr, "BackendHost", "http://backend.example.com"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestHTTPServer hostile;
        if (c.answer) {
            hostile.server().Get(".*", c.answer);
        }
        hostile.start();
        backend::Client::sharedInstance().initAppIdAPIKey(AppId, ApiKey);
        backend::Client::sharedInstance().setHostURL(c.host.empty() ? hostile.url("") : c.host);
        ns::LogCapture log(true);

        int completions = 0;
        EXPECT_TRUE(syncOnce(completions));
        EXPECT_EQ(completions, 1);
        bool logged = false;
        for (const auto& line : log.lines()) {
            logged = logged || (line.rfind("Error: ", 0) == 0 && line.find(c.logged) != std::string::npos);
            EXPECT_EQ(line.find(ApiKey), std::string::npos) << line;
        }
        EXPECT_TRUE(logged) << "no error line naming \"" << c.logged << "\"";
        EXPECT_TRUE(MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyMedicine")->empty());
        // Only the constants table's last-update row, which reading its date makes.
        EXPECT_EQ(MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyConstants")->size(), 1u);
        EXPECT_FALSE(MyCoreDataManager::instance()->managedObjectContext()->hasChanges());
    }
    EXPECT_EQ(elsewhere.requests, 0);
    EXPECT_TRUE(elsewhere.credentialsSeen.empty());
}

// A redirect within the configured origin is followed, with the credentials.
TEST(HostileBackend, ARedirectWithinTheOriginIsFollowed) {
    TestHome home;
    TestHTTPServer backendServer;
    std::atomic<int> credentialed{0};
    backendServer.server().Get(R"(/api/data/(\w+))",
                               [&](const httplib::Request& req, httplib::Response& res) {
                                   res.set_redirect("/moved" + req.target.substr(req.target.find('/', 1)));
                               });
    backendServer.server().Get(R"(/moved/.*)", [&](const httplib::Request& req, httplib::Response& res) {
        credentialed += req.get_header_value("X-Api-Key") == ApiKey;
        res.set_content("[]", "application/json");
    });
    backendServer.start();
    backend::Client::sharedInstance().initAppIdAPIKey(AppId, ApiKey);
    backend::Client::sharedInstance().setHostURL(backendServer.url(""));
    ns::LogCapture log(true);
    int completions = 0;
    EXPECT_FALSE(syncOnce(completions));
    EXPECT_EQ(credentialed, 4);
}

} // namespace
