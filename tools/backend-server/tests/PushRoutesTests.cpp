// The messaging routes in-process on 127.0.0.1, port 0: device registration,
// channel subscriptions, the credentials check and the control view.

#include "PushRegistry.h"
#include "Server.h"
#include "TableStore.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace backendserver;
using nlohmann::json;

namespace {

const std::string kAppId = "7E1C2B0A-55D4-4F0B-9C3E-2A6F1D8B9E01";
const std::string kApiKey = "C4A9E2F7-1B3D-4E6A-8F0C-5D2B7A9E4C13";
const httplib::Headers kAuth = {{"X-Application-Id", kAppId}, {"X-Api-Key", kApiKey}};

// Runs a real server and client for each test, so registrations start out empty. The helpers send
// the requests and turn a missing answer into a plain value that the tests can compare.
class PushRoutesTest : public ::testing::Test {
protected:
    // The defaults let TEST_F build the fixture without arguments. The derived fixtures pass other
    // values, as a test can't change the settings once the server has started.
    explicit PushRoutesTest(bool control = true, std::size_t maximumDevices = 10000) {
        Server::Settings settings{kAppId, kApiKey, control, {}, {}};
        settings.maximumDevices = maximumDevices;
        server = std::make_unique<Server>(store, settings);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->start("127.0.0.1", 0));
    }
    ~PushRoutesTest() override { server->stop(); }

    // Requests carry valid credentials unless a test passes other headers; an empty list sends
    // none.
    httplib::Result post(const std::string& path, const json& body, const httplib::Headers& headers = kAuth) {
        return client->Post(path, headers, body.dump(), "application/json");
    }
    std::string registerToken(const std::string& token) {
        // A braced list of name and value pairs becomes a JSON object, here {"deviceToken":
        // token}.
        auto result = post("/api/messaging/registrations", {{"deviceToken", token}});
        EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
        // A failed registration is reported above and gives an empty identifier, so parsing never
        // runs on a missing or refused answer.
        return result && result->status == 200
                   ? json::parse(result->body)["registrationId"].get<std::string>()
                   : "";
    }
    int channelStatus(const std::string& channel, const std::string& action,
                      const std::string& registration) {
        auto result = post("/api/messaging/" + channel + "/" + action, {{"registrationId", registration}});
        // 0 is no HTTP status, so a lost connection can't pass for an expected answer.
        return result ? result->status : 0;
    }
    json registrations() {
        auto result = client->Get("/control/registrations", kAuth);
        EXPECT_TRUE(result && result->status == 200);
        return result && result->status == 200 ? json::parse(result->body) : json();
    }

    // Stays empty, as the messaging routes need no tables.
    TableStore store;
    std::unique_ptr<Server> server;
    std::unique_ptr<httplib::Client> client;
};

class PushRoutesWithoutControlTest : public PushRoutesTest {
protected:
    PushRoutesWithoutControlTest() : PushRoutesTest(false) {}
};

class FullPushRoutesTest : public PushRoutesTest {
protected:
    // A limit of 3 lets the test fill the server with three requests instead of 10000.
    FullPushRoutesTest() : PushRoutesTest(true, 3) {}
};

} // namespace

TEST_F(PushRoutesTest, TheSameTokenGetsTheSameIdentifierAndChannelsKeepTheirOrder) {
    std::string first = registerToken("00ff10ab");
    EXPECT_EQ(first.size(), 36u);
    // Registering is repeatable: a known token gets its first identifier back and adds no second
    // device, as the count of 2 below confirms.
    EXPECT_EQ(registerToken("00ff10ab"), first);
    std::string second = registerToken("abcdef0123");
    EXPECT_NE(second, first);

    EXPECT_EQ(channelStatus("news", "subscribe", first), 200);
    EXPECT_EQ(channelStatus("offers_2024", "subscribe", first), 200);
    EXPECT_EQ(channelStatus("news", "subscribe", first), 200); // once only
    EXPECT_EQ(channelStatus("alerts", "subscribe", second), 200);
    EXPECT_EQ(channelStatus("alerts", "unsubscribe", second), 200);
    // Unsubscribing from a channel the device never had succeeds too, so a client can repeat the
    // call without harm.
    EXPECT_EQ(channelStatus("never-subscribed", "unsubscribe", second), 200);

    // Devices come in the order they registered and channels in the order they were subscribed.
    // The second device ends with an empty list, not a missing one, after leaving its only
    // channel.
    json view = registrations();
    ASSERT_EQ(view["devices"].size(), 2u);
    EXPECT_EQ(view["devices"][0]["registrationId"], first);
    EXPECT_EQ(view["devices"][0]["deviceToken"], "00ff10ab");
    EXPECT_EQ(view["devices"][0]["channels"], json::array({"news", "offers_2024"}));
    EXPECT_EQ(view["devices"][1]["channels"], json::array());
}

TEST_F(PushRoutesTest, BadRequestsAreRefusedAndChangeNothing) {
    std::string id = registerToken("0a0b");
    // Each case breaks one rule. 0A0B differs from the registered 0a0b only in case, abc has an
    // odd number of digits, and %27 reaches the route as a quote. A well-formed but unknown
    // registration is the one that gives 404 instead of 400.
    struct Case {
        const char* what;
        std::string path;
        json body;
        int status;
    } cases[] = {
        {"upper-case token", "/api/messaging/registrations", {{"deviceToken", "0A0B"}}, 400},
        {"odd token", "/api/messaging/registrations", {{"deviceToken", "abc"}}, 400},
        {"token not a text", "/api/messaging/registrations", {{"deviceToken", 12}}, 400},
        {"no token", "/api/messaging/registrations", json::object(), 400},
        {"channel with a dot", "/api/messaging/a.b/subscribe", {{"registrationId", id}}, 400},
        {"channel too long",
         "/api/messaging/" + std::string(65, 'c') + "/subscribe",
         {{"registrationId", id}},
         400},
        {"channel with a quote", "/api/messaging/a%27b/subscribe", {{"registrationId", id}}, 400},
        {"unknown registration", "/api/messaging/news/subscribe", {{"registrationId", "NOPE"}}, 404},
        {"no registration", "/api/messaging/news/subscribe", json::array(), 400},
    };
    for (const auto& c : cases) {
        auto result = post(c.path, c.body);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
    }
    // The valid device from the start is still alone and has no channels, so no refused request
    // was half applied.
    EXPECT_EQ(registrations()["devices"].size(), 1u);
    EXPECT_EQ(registrations()["devices"][0]["channels"], json::array());
    // 64 characters is the longest name allowed; the case above with 65 is refused.
    EXPECT_EQ(channelStatus(std::string(64, 'c'), "subscribe", id), 200);
}

TEST_F(PushRoutesTest, EveryMessagingRouteNeedsTheCredentials) {
    const httplib::Headers wrong = {{"X-Application-Id", kAppId}, {"X-Api-Key", "WRONG"}};
    EXPECT_EQ(post("/api/messaging/registrations", {{"deviceToken", "0a0b"}}, wrong)->status, 401);
    EXPECT_EQ(post("/api/messaging/news/subscribe", {{"registrationId", "x"}}, {})->status, 401);
    EXPECT_EQ(client->Get("/control/registrations", wrong)->status, 401);
    // Checked with valid credentials: the token sent with the wrong key was not stored.
    EXPECT_EQ(registrations()["devices"].size(), 0u);
}

TEST_F(PushRoutesWithoutControlTest, HasNoRegistrationsView) {
    // The messaging routes work without the control setting; only the view of them is gone.
    registerToken("0a0b");
    EXPECT_EQ(client->Get("/control/registrations", kAuth)->status, 404);
}

// The registrations stop growing at their limits: a new device beyond the
// most an application may have, or a new channel beyond a device's most, is
// refused with 507 and a message saying so; known devices and channels
// still answer, and nothing else changes.
TEST_F(FullPushRoutesTest, RegistrationsBeyondTheLimitsAreRefused) {
    const std::string first = registerToken("0a01");
    registerToken("0a02");
    registerToken("0a03");
    auto refused = post("/api/messaging/registrations", {{"deviceToken", "0a04"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 507);
    EXPECT_EQ(json::parse(refused->body)["message"],
              "device registrations are full: at most 3 devices per application");
    // A full registry still answers for a token it knows, since that adds no device.
    EXPECT_EQ(registerToken("0a01"), first);

    // Fills the first device up to its limit, with every subscription still accepted. The next new
    // channel is the first to be refused.
    for (std::size_t i = 0; i < PushRegistry::kMaxChannels; ++i) {
        ASSERT_EQ(channelStatus("channel" + std::to_string(i), "subscribe", first), 200) << i;
    }
    auto full = post("/api/messaging/one-more/subscribe", {{"registrationId", first}});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->status, 507);
    EXPECT_EQ(json::parse(full->body)["message"],
              "channel subscriptions are full: at most 100 channels per device");
    // channel0 is already on the list, so it answers 200 at the limit. Leaving it brings the count
    // from 100 to 99, which makes room for the channel refused before.
    EXPECT_EQ(channelStatus("channel0", "subscribe", first), 200);
    EXPECT_EQ(channelStatus("channel0", "unsubscribe", first), 200);
    EXPECT_EQ(channelStatus("one-more", "subscribe", first), 200);

    const json view = registrations();
    ASSERT_EQ(view["devices"].size(), 3u);
    // 100 - 1 + 1 leaves the list full again, with the late channel at its end. The refused fourth
    // device is not among the three.
    EXPECT_EQ(view["devices"][0]["channels"].size(), PushRegistry::kMaxChannels);
    EXPECT_EQ(view["devices"][0]["channels"].back(), "one-more");
}
