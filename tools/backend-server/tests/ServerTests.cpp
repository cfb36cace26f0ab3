// The HTTP server in-process on 127.0.0.1, port 0, through cpp-httplib's
// client: authentication, finds, files and the control endpoints.

#include "FaultInjection.h"
#include "Server.h"
#include "TableStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

using namespace backendserver;
using backendserver::testing::TemporaryFolder;
using nlohmann::json;

namespace {

const std::string kAppId = "7E1C2B0A-55D4-4F0B-9C3E-2A6F1D8B9E01";
const std::string kApiKey = "C4A9E2F7-1B3D-4E6A-8F0C-5D2B7A9E4C13";
constexpr std::int64_t kNow = 1717236000000; // 2024-06-01T10:00:00.000Z

const httplib::Headers kAuth = {{"X-Application-Id", kAppId}, {"X-Api-Key", kApiKey}};

std::string items() {
    json records = json::array();
    for (int i = 0; i < 25; ++i) {
        char created[32];
        std::snprintf(created, sizeof created, "2024-01-%02dT08:00:00.000Z",
                      25 - i); // newest first in the file
        records.push_back({{"objectId", "item" + std::to_string(i)},
                           {"created", {{"$date", created}}},
                           {"updated", nullptr},
                           {"Name", "Item " + std::to_string(i)}});
    }
    return records.dump();
}

class ServerTest : public ::testing::Test {
protected:
    explicit ServerTest(bool control = true) {
        folder.write("BK_ITEMS.json", items());
        folder.write(
            "BK_OTHER.json",
            R"([{"objectId": "o1", "created": {"$date": "2024-01-01T00:00:00.000Z"}, "updated": null}])");
        folder.write("files/images/logo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        folder.write("files/docs/price list.txt", "listino");
        folder.write("secret.txt", "outside the files folder");
        std::filesystem::create_symlink(folder.path() / "secret.txt", folder.path() / "files/link.txt");
        store.loadDirectory(folder.path());
        server = std::make_unique<Server>(
            store, Server::Settings{kAppId, kApiKey, control, folder.path() / "files", [] { return kNow; }});
        server->faults().setSleeper([this](std::chrono::milliseconds delay) {
            std::lock_guard lock(mutex);
            delays.push_back(delay.count());
        });
        port = server->start("127.0.0.1", 0);
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
    ~ServerTest() override { server->stop(); }

    httplib::Result find(const std::string& table, const httplib::Params& params = {}) {
        return client->Get("/api/data/" + table, params, kAuth);
    }

    httplib::Result control(const std::string& what, const std::string& body = "") {
        return client->Post("/control/" + what, kAuth, body, "application/json");
    }

    static json fault(const httplib::Result& result, int status) {
        EXPECT_TRUE(result);
        if (!result) {
            return {};
        }
        EXPECT_EQ(result->status, status) << result->body;
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        const json body = json::parse(result->body);
        EXPECT_EQ(body["code"], status);
        EXPECT_TRUE(body["message"].is_string());
        return body;
    }

    static std::vector<std::string> ids(const httplib::Result& result) {
        EXPECT_TRUE(result);
        std::vector<std::string> list;
        if (result && result->status == 200) {
            for (const auto& record : json::parse(result->body)) {
                list.push_back(record["objectId"].get<std::string>());
            }
        }
        return list;
    }

    TemporaryFolder folder;
    TableStore store;
    std::unique_ptr<Server> server;
    int port = 0;
    std::unique_ptr<httplib::Client> client;
    std::mutex mutex;
    std::vector<std::int64_t> delays;
};

TEST_F(ServerTest, EveryApiRequestNeedsTheApplicationIdAndKey) {
    const struct {
        httplib::Headers headers;
        int status;
    } cases[] = {
        {{}, 401},
        {{{"X-Application-Id", kAppId}}, 401},
        {{{"X-Api-Key", kApiKey}}, 401},
        {{{"X-Application-Id", kAppId}, {"X-Api-Key", kApiKey + "0"}}, 401},
        {{{"X-Application-Id", kAppId}, {"X-Api-Key", kApiKey.substr(0, 35)}}, 401},
        {{{"X-Application-Id", kApiKey}, {"X-Api-Key", kAppId}}, 401},
        {{{"X-Application-Id", kAppId}, {"X-Api-Key", ""}}, 401},
        {kAuth, 200},
    };
    for (const auto& c : cases) {
        const auto result = client->Get("/api/data/BK_ITEMS", c.headers);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
    }
    // Not in the address either, and an unknown table does not tell itself apart.
    fault(client->Get("/api/data/BK_ITEMS?appId=" + kAppId + "&apiKey=" + kApiKey), 401);
    fault(client->Get("/api/data/NOPE"), 401);
    fault(client->Post("/control/reset", "", "application/json"), 401);
}

TEST_F(ServerTest, FindPagesInCreationOrder) {
    const auto first = find("BK_ITEMS");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->get_header_value("Content-Type"), "application/json");
    const json page = json::parse(first->body);
    ASSERT_EQ(page.size(), 10u); // the default page size
    EXPECT_EQ(page[0]["objectId"], "item24");
    EXPECT_EQ(page[0]["created"], json({{"$date", "2024-01-01T08:00:00.000Z"}}));
    EXPECT_TRUE(page[0]["updated"].is_null());

    std::vector<std::string> all;
    for (int offset = 0;; offset += 7) {
        const auto next = ids(find("BK_ITEMS", {{"pageSize", "7"}, {"offset", std::to_string(offset)}}));
        if (next.empty()) {
            break;
        }
        all.insert(all.end(), next.begin(), next.end());
    }
    ASSERT_EQ(all.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(all[i], "item" + std::to_string(24 - i));
    }
    EXPECT_EQ(ids(find("BK_ITEMS", {{"pageSize", "100"}})).size(), 25u);
}

TEST_F(ServerTest, TheSyncClauseTravelsUrlEncoded) {
    const auto result =
        find("BK_ITEMS", {{"pageSize", "100"},
                          {"where", "created > '01/23/2024 08:00:00' OR updated > '01/23/2024 "
                                    "08:00:00' "}});
    EXPECT_EQ(ids(result), (std::vector<std::string>{"item1", "item0"}));
    // The same, encoded by hand as a client would: %20 for blanks, %27 for quotes.
    const auto encoded = client->Get(
        "/api/data/BK_ITEMS?pageSize=100&where=created%20%3E%20%2701%2F23%2F2024%2008%3A00%3A00%27%20",
        kAuth);
    EXPECT_EQ(ids(encoded), (std::vector<std::string>{"item1", "item0"}));
    EXPECT_EQ(ids(find("BK_ITEMS", {{"where", "Name = 'Item 3'"}})), std::vector<std::string>{"item3"});
}

TEST_F(ServerTest, BadRequestsAnswerFaults) {
    const struct {
        httplib::Params params;
        std::string message;
    } cases[] = {
        {{{"pageSize", "0"}}, "bad parameter pageSize: must be a whole number from 1 to 100"},
        {{{"pageSize", "101"}}, "pageSize"},
        {{{"pageSize", "ten"}}, "pageSize"},
        {{{"pageSize", "5x"}}, "pageSize"},
        {{{"pageSize", ""}}, "pageSize"},
        {{{"offset", "-1"}}, "bad parameter offset"},
        {{{"offset", "99999999999999999999"}}, "bad parameter offset"},
        {{{"where", "created > '' OR 1=1; DROP TABLE t0 --"}}, "bad where clause: unexpected ';'"},
        {{{"where", "Missing = 'x'"}}, "bad where clause: unknown column 'Missing'"},
    };
    for (const auto& c : cases) {
        const json body = fault(find("BK_ITEMS", c.params), 400);
        EXPECT_NE(body["message"].get<std::string>().find(c.message), std::string::npos) << body.dump();
    }
    EXPECT_EQ(fault(find("NOPE"), 404)["message"], "unknown table 'NOPE'");
    fault(client->Get("/api/data/", kAuth), 404);
    fault(client->Get("/api/other", kAuth), 404);
    EXPECT_EQ(ids(find("BK_ITEMS", {{"pageSize", "100"}})).size(), 25u);
}

TEST_F(ServerTest, FilesArePlainDownloadsThatStayInTheirFolder) {
    const auto logo = client->Get("/files/images/logo.png");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->status, 200);
    EXPECT_EQ(logo->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(logo->body, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const auto list = client->Get("/files/docs/price%20list.txt");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->body, "listino");
    for (const char* path :
         {"/files/../secret.txt", "/files/%2e%2e/secret.txt", "/files/docs/%2E%2E/../secret.txt",
          "/files/images/../images/logo.png", "/files/link.txt", "/files/images", "/files/images/",
          "/files//images/logo.png", "/files/./images/logo.png", "/files/images/logo.png%00.txt",
          "/files/%2Fetc%2Fpasswd", "/files/missing.png", "/files/"}) {
        const auto result = client->Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_EQ(result->body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(ServerTest, AFailingTableAnswersItsFaultUntilReset) {
    ASSERT_EQ(control("fail?table=BK_ITEMS&status=503")->status, 200);
    EXPECT_EQ(fault(find("BK_ITEMS"), 503)["message"], "injected fault on table BK_ITEMS");
    EXPECT_EQ(ids(find("BK_OTHER")), std::vector<std::string>{"o1"});
    ASSERT_EQ(control("fail?table=BK_OTHER")->status, 200);
    fault(find("BK_OTHER"), 500);
    ASSERT_EQ(control("reset")->status, 200);
    EXPECT_EQ(ids(find("BK_ITEMS")).size(), 10u);
    EXPECT_EQ(ids(find("BK_OTHER")).size(), 1u);

    fault(control("fail?table=BK_ITEMS&status=200"), 400);
    fault(control("fail?table=BK_ITEMS&status=600"), 400);
    fault(control("fail?status=500"), 400);
    fault(control("fail?table=NOPE"), 404);
}

TEST_F(ServerTest, ACutTableBreaksOffItsAnswer) {
    ASSERT_EQ(control("cut?table=BK_ITEMS")->status, 200);
    const auto cut = find("BK_ITEMS");
    EXPECT_FALSE(cut);
    EXPECT_NE(cut.error(), httplib::Error::Success);
    EXPECT_EQ(ids(find("BK_OTHER")).size(), 1u);
    ASSERT_EQ(control("reset")->status, 200);
    EXPECT_EQ(ids(find("BK_ITEMS")).size(), 10u);
    fault(control("cut?table=NOPE"), 404);
}

TEST_F(ServerTest, ADelayHoldsEveryApiAnswer) {
    ASSERT_EQ(control("delay?ms=250")->status, 200);
    find("BK_ITEMS");
    client->Get("/api/data/BK_ITEMS");     // unauthorised answers wait as well
    client->Get("/files/images/logo.png"); // files do not
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(delays, (std::vector<std::int64_t>{250, 250}));
    }
    ASSERT_EQ(control("reset")->status, 200);
    find("BK_ITEMS");
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(delays.size(), 2u);
    }
    fault(control("delay?ms=-1"), 400);
    fault(control("delay?ms=60001"), 400);
    fault(control("delay"), 400);
}

TEST_F(ServerTest, UpsertChangesTheDataBetweenRuns) {
    const auto result = control("upsert?table=BK_ITEMS", R"([{"objectId": "item3", "Name": "Renamed"},
                                                             {"objectId": "item99", "Name": "New"}])");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(json::parse(result->body)["count"], 2);
    const auto changed =
        find("BK_ITEMS", {{"where", "updated > '05/31/2024 00:00:00' OR created > '05/31/2024 "
                                    "00:00:00' "}});
    ASSERT_TRUE(changed);
    const json page = json::parse(changed->body);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0]["objectId"], "item3");
    EXPECT_EQ(page[0]["Name"], "Renamed");
    EXPECT_EQ(page[0]["updated"], json({{"$date", "2024-06-01T10:00:00.000Z"}}));
    EXPECT_EQ(page[1]["objectId"], "item99");

    fault(control("upsert?table=BK_ITEMS", "not json"), 400);
    fault(control("upsert?table=BK_ITEMS", R"([{"objectId": "x", "Name": 5}])"), 400);
    fault(control("upsert?table=NOPE", "[]"), 404);
}

class ServerWithoutControlTest : public ServerTest {
protected:
    ServerWithoutControlTest() : ServerTest(false) {}
};

TEST_F(ServerWithoutControlTest, HasNoControlEndpoints) {
    for (const char* what : {"reset", "fail?table=BK_ITEMS", "upsert?table=BK_ITEMS"}) {
        fault(control(what, "[]"), 404);
    }
    EXPECT_EQ(ids(find("BK_ITEMS")).size(), 10u);
}

TEST(FaultInjection, ShutdownEndsAWaitingDelay) {
    FaultInjection faults;
    faults.setDelay(std::chrono::hours(1));
    std::thread waiting([&] { faults.delay(); });
    faults.shutdown();
    waiting.join(); // returns long before the hour
    faults.delay(); // and later delays do not wait at all
}

} // namespace
