/*
 * Tests opening a document and going back to the menu, with the connectivity check pointed at a
 * server on the local machine. The fixture registers empty scenes and owns a LocalServer, whose
 * hit counter shows how many requests were really made. OpenDocument records the number and
 * requests a scene, which becomes active in the following tick, so the tests tick before they read
 * the scene's name. Later tests replace the empty viewer scene with a populated one to see how the
 * controller sets up the viewer.
 */
#include "KestovaTest.h"

#include "ViewerBackButton.h"

#include "engine/web/WebException.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace engine;

namespace {

constexpr const char* kEmptyScene = R"({"objects": []})";

// A local HTTP server on 127.0.0.1 with a free port. Each connection serves one request, so
// that stopping never waits for a connection the client keeps open for reuse.
class LocalServer {
public:
    LocalServer() {
        server_.set_keep_alive_max_count(1);
        // The digits in the path become the answer's status, so /status/298 answers 298 with an
        // empty body.
        server_.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.status = std::stoi(req.matches[1]);
        });
        server_.Get("/long", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // 100 characters, more than the 80 that the check reads, with the change of letter at
            // 50 showing where the result was cut.
            res.set_content(std::string(50, 'a') + std::string(50, 'b'), "text/plain");
        });
        server_.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // Redirects to itself without end, so only the client's own limit stops it, and hits
            // counts each round.
            res.set_redirect("/loop");
        });
        server_.Get("/elsewhere", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_redirect("ftp://127.0.0.1/file");
        });
        // Binding happens here and not in the thread, so port_ is known before anyone calls url().
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The constructor returns only when the server is running, so a test can send its first
        // request straight away.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LocalServer() {
        // listen_after_bind returns only after stop, so joining first would block forever.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Atomic because the handlers count on the server's threads while the test reads on its own.
    std::atomic<int> hits{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 that is bound but not listening: connections are refused.
class ClosedPort {
public:
    ClosedPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // sin_port is still zero from the initialisation, which asks the system for any free port.
        // The socket stays open as long as the object lives, so no other program can be given the
        // port and start answering on it.
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        // Reads back the port that the system picked; it arrives in network byte order, hence
        // ntohs.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~ClosedPort() { close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/status"; }

private:
    int fd_;
    int port_ = 0;
};

class DocumentOpening : public KestovaTest {
protected:
    void SetUp() override {
        KestovaTest::SetUp();
        for (const char* s : {"Menu", "Viewer", "ViewerOnline"})
            BuildData::addScene(s, kEmptyScene);
    }
    std::string sceneAfterOpening(int index) {
        DocumentViewerController::OpenDocument(index);
        // The scene change is only pending after OpenDocument; this tick carries it out.
        Engine::get().tick(0.02f);
        return Engine::get().activeSceneName();
    }
    LocalServer server;
};

} // namespace

TEST_F(DocumentOpening, SuccessStatusesAreTwoHundredToTwoNinetyEight) {
    // The upper limit is the unusual part: 298 still counts as success and 299 does not.
    const std::pair<int, bool> cases[] = {{200, true},  {204, true},  {298, true}, {299, false},
                                          {300, false}, {404, false}, {500, false}};
    for (auto [status, success] : cases) {
        const std::string text =
            DocumentViewerController::FetchUrlText(server.url("/status/" + std::to_string(status)));
        EXPECT_EQ(text.size(), success ? 80u : 0u) << status;
        if (success) {
            EXPECT_EQ(text, std::string(80, '\0')) << status; // an empty body still gives 80 NULs
        }
    }
}

TEST_F(DocumentOpening, InformationalStatusIsAFailure) {
    BuildData::setNumber("ConnectivityTimeoutSeconds", 0.5); // the client may wait for a final status
    EXPECT_EQ(DocumentViewerController::FetchUrlText(server.url("/status/199")), "");
}

TEST_F(DocumentOpening, OnlyOneReadOfEightyCharactersReachesTheResult) {
    // Of the 100 characters sent, 80 are kept: all 50 a's and the first 30 b's.
    const std::string text = DocumentViewerController::FetchUrlText(server.url("/long"));
    EXPECT_EQ(text, std::string(50, 'a') + std::string(30, 'b'));
}

TEST_F(DocumentOpening, RedirectsAreBoundedAndStayOnHttp) {
    EXPECT_EQ(DocumentViewerController::FetchUrlText(server.url("/loop")), "");
    EXPECT_EQ(server.hits.load(), 6); // the first request and five redirects
    EXPECT_EQ(DocumentViewerController::FetchUrlText(server.url("/elsewhere")), "");
}

TEST_F(DocumentOpening, AnAddressThatIsNotHttpRaisesToTheCaller) {
    // An address that is wrong from the start throws, unlike the redirect to ftp in the test
    // above, which only gives an empty result.
    EXPECT_THROW(DocumentViewerController::FetchUrlText("ftp://127.0.0.1/file"), web::UriFormatException);
    EXPECT_THROW(DocumentViewerController::FetchUrlText("/relative"), web::UriFormatException);
}

TEST_F(DocumentOpening, DocumentEightOpensTheOnlineViewerOnlyWhenTheAddressAnswers) {
    BuildData::setText("ConnectivityAddress", server.url("/status/200"));
    EXPECT_EQ(sceneAfterOpening(8), "ViewerOnline");
    EXPECT_EQ(DocumentViewerController::SelectedDocumentIndex, 8);
    // 299 is an answer too, but not a success, so the same document falls back to the normal
    // viewer.
    BuildData::setText("ConnectivityAddress", server.url("/status/299"));
    EXPECT_EQ(sceneAfterOpening(8), "Viewer");
}

TEST_F(DocumentOpening, DocumentEightWithoutAServerOpensTheNormalViewer) {
    // Has to outlive the opening below, since the port stays reserved only while this object
    // exists. The refused connection must count as a failed check and not reach the caller as an
    // exception.
    ClosedPort closed;
    BuildData::setText("ConnectivityAddress", closed.url());
    EXPECT_EQ(sceneAfterOpening(8), "Viewer");
}

TEST_F(DocumentOpening, OtherNumbersNeverTouchTheNetwork) {
    // The address would answer with success, so a check made by mistake would show up twice: as a
    // hit and as the online viewer.
    BuildData::setText("ConnectivityAddress", server.url("/status/200"));
    // 42 and -1 belong to no document; they are still stored unchanged and open the normal viewer.
    for (int i : {0, 4, 5, 7, 9, 23, 42, -1}) {
        EXPECT_EQ(sceneAfterOpening(i), "Viewer");
        EXPECT_EQ(DocumentViewerController::SelectedDocumentIndex, i);
    }
    EXPECT_EQ(server.hits.load(), 0);
}

namespace {

// The viewer starts inactive and has a file name and address of its own, so a test can tell
// whether the controller switched it on and whether it replaced those values. Number 3 is listed
// twice to show which entry is used.
constexpr const char* kViewerScene = R"({"objects": [
  {"id": "viewer", "name": "PDFViewer", "active": false,
   "components": [{"type": "PDFViewer", "fields": {"FileName": "scene.pdf", "WebAddress": "scene"}}]},
  {"id": "ui", "name": "ViewerUI", "components": [{"type": "ViewerBackButton", "fields": {"Viewer": {"ref": "viewer"}}}]},
  {"name": "Controller", "components": [{"type": "DocumentViewerController", "fields": {
     "Folder": "docs", "ViewerControls": {"ref": "ui"},
     "Documents": [{"Id": 3, "DocumentName": "Dosing guide v2"}, {"Id": 3, "DocumentName": "Second"},
                   {"Id": 4, "DocumentName": "Leaflet"}]}}]}]})";

} // namespace

TEST_F(DocumentOpening, ViewerStartConfiguresTheViewerForTheSelectedNumber) {
    // Takes the place of the empty Viewer scene registered in SetUp.
    BuildData::addScene("Viewer", kViewerScene);
    struct Case {
        int index;
        const char* file;
        const char* address;
    };
    const Case cases[] = {{3, "Dosing_guide_v2.pdf", "Dosing guide v2"}, // the first of two entries wins
                          {4, "Leaflet.pdf", "Leaflet"},
                          {9, "scene.pdf", "scene"}}; // no entry: the scene's values stay
    for (const Case& c : cases) {
        LogCapture log; // the files do not exist here: the viewer logs that
        DocumentViewerController::OpenDocument(c.index);
        // The first tick switches the scene, and the second gives its scripts another frame before
        // their results are read.
        Engine::get().tick(0.02f);
        Engine::get().tick(0.02f);
        // The scene declares this object inactive, so the lookup must include inactive ones;
        // whether it was switched on is then checked separately.
        auto viewer =
            Engine::get().findIncludingInactive("PDFViewer")->GetComponent<pdfrenderer::PDFViewer>();
        EXPECT_TRUE(viewer->gameObject()->activeSelf());
        EXPECT_EQ(viewer->Folder, "docs");
        EXPECT_EQ(viewer->FileName, c.file);
        EXPECT_EQ(viewer->WebAddress, c.address);
        // The scene is loaded anew for each case, and Instance must refer to a live controller
        // each time.
        EXPECT_EQ(DocumentViewerController::Instance->gameObject()->name(), "Controller");
    }
}

TEST_F(DocumentOpening, BackWithoutAViewerControllerIsAMissingReferenceOnly) {
    LogCapture log;
    // No viewer scene has been loaded, so there is no controller to call. invoke catches the
    // resulting exception and logs it, which is why the test counts a log entry and does not
    // expect a throw.
    Engine::get().invoke(nullptr, [] { ViewerBackButton::GoBackToMenu(); });
    EXPECT_EQ(log.count(LogType::Exception), 1u);
    Engine::get().tick(0.02f);
    EXPECT_EQ(Engine::get().activeSceneName(), "");
}

TEST_F(DocumentOpening, BackLoadsTheMenuAndTheSelectionSurvives) {
    BuildData::addScene("Viewer", kViewerScene);
    LogCapture log;
    DocumentViewerController::OpenDocument(4);
    Engine::get().tick(0.02f);
    Engine::get().tick(0.02f);
    ViewerBackButton::GoBackToMenu();
    Engine::get().tick(0.02f);
    EXPECT_EQ(Engine::get().activeSceneName(), "Menu");
    // The number is static and not part of the scene, so it outlives the controller that was
    // unloaded with the viewer.
    EXPECT_EQ(DocumentViewerController::SelectedDocumentIndex, 4);
    // Opening again from the menu works as it did the first time and replaces the remembered 4
    // with 3.
    EXPECT_EQ(sceneAfterOpening(3), "Viewer");
    EXPECT_EQ(DocumentViewerController::SelectedDocumentIndex, 3);
}
