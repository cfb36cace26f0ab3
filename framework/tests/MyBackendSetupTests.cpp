// The launch steps that reach the backend: client settings and the adapter.
#include "TestHome.h"

#include "MyAppDelegate.h"
#include "MyBackendSetup.h"
#include "MyNetworkAdapterBackendLess.h"
#include "MyNetworkManager.h"

#include "backend/Client.h"
#include "foundation/TestClock.h"
#include "ui/Application.h"

#include <cstdlib>

namespace {

// The bundle's settings as JSON. The three key names must match those the setup looks up, and each
// value is expected back unchanged in the client's credentials.
const char* const Info = R"({"BackendApplicationId": "11111111-2222-4333-8444-555555555555",
                             "BackendApiKey": "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE",
                             "BackendHost": "https://backend.example"})";

TEST(MyBackendSetup, LaunchGivesTheClientTheBundlesSettingsAndInstallsTheBackendAdapter) {
    TestHome home;
    // Must be in the bundle before the launch, which is when the settings are read.
    home.addBundleFile("Info.json", Info);
    ns::TestClock clock;
    // Nothing is installed yet, which proves that the adapter found at the end came from the
    // launch.
    EXPECT_FALSE(MyNetworkManager::instance()->adapter());

    auto delegate = std::make_shared<MyAppDelegate>();
    EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(ui::Application::sharedApplication(), {}));

    auto credentials = backend::Client::sharedInstance().credentials();
    EXPECT_EQ(credentials.applicationId, "11111111-2222-4333-8444-555555555555");
    EXPECT_EQ(credentials.apiKey, "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
    EXPECT_EQ(credentials.hostURL, "https://backend.example");
    EXPECT_TRUE(
        std::dynamic_pointer_cast<MyNetworkAdapterBackendLess>(MyNetworkManager::instance()->adapter()));
}

// Each setting is overridden by itself: the host and key come from the environment, while the
// application identifier, for which no variable is set, still comes from the bundle.
TEST(MyBackendSetup, EnvironmentOverridesTheBundle) {
    TestHome home;
    home.addBundleFile("Info.json", Info);
    ::setenv("BACKEND_HOST", "http://127.0.0.1:9", 1);
    ::setenv("BACKEND_API_KEY", "OTHER-KEY", 1);
    // The variables matter during this call alone. They can be removed before the checks because
    // the client keeps its credentials, and removing them keeps later tests unaffected.
    MyBackendSetup::setUpBackendClientAndNetworkAdapter();
    ::unsetenv("BACKEND_HOST");
    ::unsetenv("BACKEND_API_KEY");
    auto credentials = backend::Client::sharedInstance().credentials();
    EXPECT_EQ(credentials.applicationId, "11111111-2222-4333-8444-555555555555");
    EXPECT_EQ(credentials.apiKey, "OTHER-KEY");
    EXPECT_EQ(credentials.hostURL, "http://127.0.0.1:9");
}

} // namespace
