// Faults of the plain file downloads: a status, a cut body and a slow body in pieces.
#include "Server.h"
#include "TableStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

namespace backendserver {
namespace {

const std::string kAppId = "7E1C2B0A-55D4-4F0B-9C3E-2A6F1D8B9E01";
const std::string kApiKey = "C4A9E2F7-1B3D-4E6A-8F0C-5D2B7A9E4C13";
const httplib::Headers kAuth = {{"X-Application-Id", kAppId}, {"X-Api-Key", kApiKey}};

// Each test gets a new folder, store and server, so a fault set in one test can't reach the next.
// The third setting turns on the control routes that every test here uses to set faults.
class FileFaultTest : public ::testing::Test {
protected:
    FileFaultTest() {
        folder.write("files/media/doc.pdf", body);
        folder.write("files/media/other.png", "png bytes");
        store.loadDirectory(folder.path());
        server =
            std::make_unique<Server>(store, Server::Settings{kAppId, kApiKey, true, folder.path() / "files",
                                                             [] { return std::int64_t{0}; }});
        // Port 0 lets the system pick a free port; start() answers the chosen one, and the client
        // connects to it.
        client = std::make_unique<httplib::Client>("127.0.0.1", server->start("127.0.0.1", 0));
    }
    ~FileFaultTest() override { server->stop(); }

    httplib::Result control(const std::string& query) {
        return client->Post("/control/file?" + query, kAuth, "", "text/plain");
    }

    // 1000 filler bytes and a 5-byte ending make 1005 bytes. The odd length makes the halving in
    // the cut test round down.
    const std::string body = std::string(1000, 'x') + "%%EOF";
    testing::TemporaryFolder folder;
    TableStore store;
    std::unique_ptr<Server> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(FileFaultTest, AFailingFileAnswersItsStatusAndOnlyThatFile) {
    ASSERT_EQ(control("path=media/doc.pdf&fault=fail&status=503")->status, 200);
    auto failed = client->Get("/files/media/doc.pdf");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 503);
    EXPECT_EQ(client->Get("/files/media/other.png")->body, "png bytes");
    ASSERT_EQ(client->Post("/control/reset", kAuth, "", "text/plain")->status, 200);
    EXPECT_EQ(client->Get("/files/media/doc.pdf")->body, body);
}

TEST_F(FileFaultTest, ACutFileAnnouncesItsLengthAndEndsEarly) {
    ASSERT_EQ(control("path=media/doc.pdf&fault=cut")->status, 200);
    std::string received;
    std::string length;
    // The header callback runs before the body arrives, so the announced length is kept even if
    // the broken transfer leaves no usable result.
    auto result = client->Get(
        "/files/media/doc.pdf",
        [&](const httplib::Response& response) {
            length = response.get_header_value("Content-Length");
            return true;
        },
        [&](const char* data, size_t size) {
            received.append(data, size);
            return true;
        });
    EXPECT_EQ(length, std::to_string(body.size()));
    // 1005 / 2 is 502 in whole numbers: the full length is announced, but only the first 502 bytes
    // come.
    EXPECT_EQ(received.size(), body.size() / 2);
    // The client may report an error or a short answer. Only a complete 200 would mean that the
    // cut went unnoticed.
    EXPECT_FALSE(result && result->status == 200 && received.size() == body.size());
}

TEST_F(FileFaultTest, ASlowFileArrivesWholeInPieces) {
    ASSERT_EQ(control("path=media/doc.pdf&fault=slow&pieces=4&ms=5")->status, 200);
    std::vector<size_t> pieces;
    std::string received;
    auto result = client->Get("/files/media/doc.pdf", [&](const char* data, size_t size) {
        pieces.push_back(size);
        received.append(data, size);
        return true;
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(received, body);
    // The client may split what the server sends, so four pieces are the least to expect, not the
    // exact number.
    EXPECT_GE(pieces.size(), 4u);
    // Setting the fault to none lifts it for this path alone, where a reset is the other way to
    // get the plain file back.
    ASSERT_EQ(control("path=media/doc.pdf&fault=none")->status, 200);
    EXPECT_EQ(client->Get("/files/media/doc.pdf")->body, body);
}

TEST_F(FileFaultTest, BadControlsAreRefused) {
    // Numbers are read strictly: %20 decodes to a leading space and %2B to a plus sign, which a
    // lenient parser would accept, as it would the 1 in 1x.
    for (const char* query :
         {"fault=fail", "path=media/doc.pdf&fault=melt", "path=media/doc.pdf&fault=fail&status=200",
          "path=media/doc.pdf&fault=slow&pieces=0", "path=media/doc.pdf&fault=slow&ms=99999",
          "path=media/doc.pdf&fault=slow&ms=1x", "path=media/doc.pdf&fault=slow&ms=%205",
          "path=media/doc.pdf&fault=fail&status=%2B503"}) {
        auto result = control(query);
        ASSERT_TRUE(result) << query;
        EXPECT_EQ(result->status, 400) << query;
    }
    // The answer names the parameter and its range, as for every other route.
    const std::string refusal = control("path=media/doc.pdf&fault=slow&pieces=0")->body;
    EXPECT_NE(refusal.find("bad parameter pieces: must be a whole number from 1 to 100"), std::string::npos)
        << refusal;
    // No refused control may leave a fault behind, so the file still arrives whole.
    EXPECT_EQ(client->Get("/files/media/doc.pdf")->body, body);
}

} // namespace
} // namespace backendserver
