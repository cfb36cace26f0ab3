// Push: the adapters, the delegate's hand-over of the device token, and
// registration against the real sample backend.
#include "BackendServerProcess.h"
#include "SyncTestSupport.h"
#include "TestHome.h"

#include "MyAppDelegate.h"
#include "MyPushAdapterBackendLess.h"
#include "MyPushManager.h"

#include "backend/Client.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "ui/Application.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

// The sample backend knows this pair. The tests write it into the application's settings, and
// devices() sends it as headers, so both sides speak of the same application.
const std::string sampleAppId = "58699505-1C4B-5B5E-8562-BC0E0006AF85";
const std::string sampleApiKey = "C7B268F8-D4A5-5238-9B51-BEB72BCF5BBF";

ui::Application& app() {
    return ui::Application::sharedApplication();
}

// Sets the values in two places: Info.json, from which the adapter decides whether push is
// enabled, and the shared client, which makes the calls. A test that changes one without the other
// separates the adapter's own check from a refusal by the service.
void writeInfo(const TestHome& home, const std::string& id, const std::string& key, const std::string& host) {
    home.addBundleFile(
        "Info.json",
        nlohmann::json{{"BackendApplicationId", id}, {"BackendApiKey", key}, {"BackendHost", host}}.dump());
    backend::Client::sharedInstance().initAppIdAPIKey(id, key);
    backend::Client::sharedInstance().setHostURL(host);
}

const char* const registeredLine = "application:didRegisterForRemoteNotificationsWithDeviceToken: -> "
                                   "registerDeviceToken: deviceRegistrationId = ";
const char* const faultLine =
    "application:didRegisterForRemoteNotificationsWithDeviceToken: -> registerDeviceToken: FAULT = ";

// Registration answers arrive through the main run loop, so the loop has to turn while waiting.
// Returns false if the text has not appeared within the limit of 20.
bool waitForLine(const ns::LogCapture& log, const std::string& text) {
    return ns::RunLoop::mainRunLoop().runUntil([&] { return log.contains(text); }, 20);
}

// The sample backend with its control view, and the adapter pointed at it.
class PushBackendTest : public ::testing::Test {
protected:
    PushBackendTest() {
        address = server.start(BACKEND_SERVER_PROGRAM, PROJECT_SOURCE_DIR "/apps/comparison/sample-data",
                               {"--control"});
        // A constructor cannot use the ASSERT macros, since they return from the function, so a
        // server that failed to start is recorded here and the setup carries on with an empty
        // address.
        EXPECT_FALSE(address.empty());
        writeInfo(home, sampleAppId, sampleApiKey, address);
    }
    ~PushBackendTest() override { server.stopAtOnce(); }
    // Asks the server over a connection of its own, so the answer is what the service holds and
    // not what the adapter believes. Without a reply it returns a null value, whose size is 0; the
    // failed expectation above it keeps that from passing as "no devices".
    nlohmann::json devices() {
        httplib::Client client(address);
        auto result = client.Get("/control/registrations", httplib::Headers{{"X-Application-Id", sampleAppId},
                                                                            {"X-Api-Key", sampleApiKey}});
        EXPECT_TRUE(result && result->status == 200);
        return result ? nlohmann::json::parse(result->body)["devices"] : nlohmann::json();
    }

    TestHome home;
    BackendServerProcess server;
    std::string address;
    // The same token the application hands to its delegate, so a test can compare it with what the
    // server stored, whichever way the registration started.
    ns::Data token = ui::Application::deviceToken();
    MyPushAdapterBackendLess adapter;
};

} // namespace

TEST(MyPushAdapterBackendLess, IsEnabledOnlyWithBothIdentifierAndKey) {
    struct Case {
        const char* id;
        const char* key;
        bool enabled;
    } cases[] = {{"APP-ID", "API-KEY", true}, {"", "API-KEY", false}, {"APP-ID", "", false}, {"", "", false}};
    // Each round has its own home, so no Info.json from the round before can affect the result.
    // The port is never contacted, as only pushEnabled() is asked.
    for (const auto& c : cases) {
        TestHome home;
        writeInfo(home, c.id, c.key, "http://127.0.0.1:9");
        EXPECT_EQ(MyPushAdapterBackendLess().pushEnabled(), c.enabled) << c.id << " / " << c.key;
    }
    EXPECT_TRUE(MyPushAdapter().pushEnabled());
}

TEST(MyPushManager, ATokenForTheBaseAdapterOrForNoneIsIgnoredWithoutALogLine) {
    TestHome home;
    writeInfo(home, sampleAppId, sampleApiKey, "http://127.0.0.1:9");
    auto delegate = std::make_shared<MyAppDelegate>();
    // The first call below is meant for a manager with no adapter, so that state is checked before
    // the token is delivered.
    EXPECT_FALSE(MyPushManager::instance()->adapter());
    ns::LogCapture log(true);
    delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(app(),
                                                                          ns::Data::fromString("token"));
    auto base = std::make_shared<MyPushAdapter>();
    MyPushManager::instance()->setPushAdapter(base);
    EXPECT_EQ(MyPushManager::instance()->adapter(), base);
    delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(app(),
                                                                          ns::Data::fromString("token"));
    // Lets pending work finish before the log is examined; a line written late would otherwise be
    // missed.
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_TRUE(log.lines().empty());
}

// Takes the whole path: the adapter asks for permission, the application hands the token to its
// delegate, and the manager's adapter registers it with the service.
TEST_F(PushBackendTest, PermissionThenTokenRegistersTheDeviceAndLogsOnlyTheEndsOfTheValues) {
    ns::TestClock clock;
    auto delegate = std::make_shared<MyAppDelegate>();
    app().setDelegate(delegate);
    auto pushAdapter = std::make_shared<MyPushAdapterBackendLess>();
    MyPushManager::instance()->setPushAdapter(pushAdapter);
    ns::LogCapture log(true);

    pushAdapter->registerForPushNotificationLaunchOptions(app(), {});
    EXPECT_EQ(app().currentUserNotificationSettings(), 7u);
    ASSERT_TRUE(waitForLine(log, registeredLine)) << (log.lines().empty() ? "" : log.lines().back());

    auto registered = devices();
    ASSERT_EQ(registered.size(), 1u);
    std::string id = registered[0]["registrationId"];
    std::string hex = registered[0]["deviceToken"];
    EXPECT_EQ(hex, backend::MessagingService::deviceTokenAsString(token));
    // The log may carry just the last four characters of the identifier and of the token. The loop
    // further down checks the other side: no line holds the full identifier or the token's first
    // 16 characters.
    EXPECT_TRUE(log.contains(std::string(registeredLine) + id.substr(id.size() - 4)));
    EXPECT_TRUE(
        log.contains("application:didRegisterForRemoteNotificationsWithDeviceToken: ->  deviceToken = " +
                     hex.substr(hex.size() - 4)));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find(id), std::string::npos) << line;
        EXPECT_EQ(line.find(hex.substr(0, 16)), std::string::npos) << line;
    }
    // The application object is shared between tests, so it must not keep this test's delegate.
    app().setDelegate(nullptr);
}

TEST_F(PushBackendTest, ChannelsAreSubscribedInOrderAndCancelledByName) {
    ns::LogCapture log(true);
    adapter.applicationDidRegisterForRemoteNotificationsWithDeviceToken(app(), token);
    ASSERT_TRUE(waitForLine(log, registeredLine));
    // The same token again: the same identifier.
    adapter.applicationDidRegisterForRemoteNotificationsWithDeviceToken(app(), token);
    // Each registration writes two lines, one with the token's ending and one with the
    // identifier's, so four lines mean that both have been answered.
    ns::RunLoop::mainRunLoop().runUntil([&] { return log.lines().size() >= 4; });
    EXPECT_EQ(devices().size(), 1u);

    adapter.setPushChannels({"news", "offers"});
    adapter.subscribeToPushChannel("alerts");
    // The run loop does not turn between the calls and this check, so they must have reached the
    // service by the time they return. setPushChannels comes first and the single subscription is
    // added at the end.
    EXPECT_EQ(devices()[0]["channels"], nlohmann::json::array({"news", "offers", "alerts"}));
    adapter.unsubscribeToPushChannel("offers");
    EXPECT_EQ(devices()[0]["channels"], nlohmann::json::array({"news", "alerts"}));
    adapter.subscribeToPushChannel("not a channel"); // refused by the service; nothing changes
    EXPECT_EQ(devices()[0]["channels"], nlohmann::json::array({"news", "alerts"}));
}

TEST_F(PushBackendTest, DisabledDoesNothingAtAll) {
    writeInfo(home, sampleAppId, "", address);
    ns::TestClock clock;
    ns::LogCapture log(true);
    adapter.registerForPushNotificationLaunchOptions(app(), {});
    EXPECT_FALSE(app().isRegisteredForRemoteNotifications());
    adapter.applicationDidRegisterForRemoteNotificationsWithDeviceToken(app(), token);
    adapter.setPushChannels({"news"});
    ns::RunLoop::mainRunLoop().runUntilIdle();
    EXPECT_TRUE(log.lines().empty());
    writeInfo(home, sampleAppId, sampleApiKey, address);
    // An empty log alone would not prove that nothing was sent, so the server's own list is
    // checked too.
    EXPECT_TRUE(devices().empty());
}

TEST(MyPushAdapterBackendLessFaults, ARefusedRegistrationAndARaisingClientEndInTheFaultLine) {
    TestHome home;
    // Nothing listens on port 9 of the loopback.
    writeInfo(home, sampleAppId, sampleApiKey, "http://127.0.0.1:9");
    MyPushAdapterBackendLess adapter;
    ns::LogCapture log(true);
    adapter.applicationDidRegisterForRemoteNotificationsWithDeviceToken(app(), ns::Data::fromString("token"));
    ASSERT_TRUE(waitForLine(log, faultLine));
    // Removes the first fault, so the next check can be met only by the line for the empty token.
    log.clear();
    adapter.applicationDidRegisterForRemoteNotificationsWithDeviceToken(app(), ns::Data());
    // There is no wait here: an empty token is rejected within the call itself, and the adapter
    // has to turn that error into a log line before returning, not let it escape.
    EXPECT_TRUE(log.contains(std::string(faultLine) + "registerDeviceToken: the device token is empty"));
    // Channels without a registration reach nothing and raise nothing.
    adapter.setPushChannels({"news"});
}

TEST_F(PushBackendTest, OnceDisabledARegisteredDeviceSubscribesAndCancelsNothing) {
    ns::LogCapture log(true);
    adapter.applicationDidRegisterForRemoteNotificationsWithDeviceToken(app(), token);
    ASSERT_TRUE(waitForLine(log, registeredLine));
    adapter.setPushChannels({"news"});
    ASSERT_EQ(devices()[0]["channels"], nlohmann::json::array({"news"}));
    // The application's settings lose their key; the client itself still could reach the service.
    home.addBundleFile(
        "Info.json",
        nlohmann::json{{"BackendApplicationId", sampleAppId}, {"BackendApiKey", ""}, {"BackendHost", address}}
            .dump());
    // The path is set again after Info.json has changed, and the assertion below confirms that the
    // adapter sees the empty key. Without that, the rest of the test would prove nothing.
    ns::Bundle::setMainBundlePath(home.bundle());
    ASSERT_FALSE(adapter.pushEnabled());
    adapter.subscribeToPushChannel("alerts");
    adapter.setPushChannels({"offers"});
    adapter.unsubscribeToPushChannel("news");
    ns::RunLoop::mainRunLoop().runUntilIdle();
    // Any of the three calls, had it gone through, would have changed the list: "alerts" or
    // "offers" would appear, or "news" would be gone.
    EXPECT_EQ(devices()[0]["channels"], nlohmann::json::array({"news"}));
}
