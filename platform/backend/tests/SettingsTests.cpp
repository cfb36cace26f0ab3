/*
 * Checks the precedence of the three sources of settings by adding them one at a time and reading
 * the settings again after each. The fixture gives each test a temporary bundle and clears the
 * environment and command-line host, since these belong to the whole process and would leak into
 * other tests.
 */
#include "backend/Settings.h"
#include "foundation/Bundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class BackendSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's directory.
        bundle = std::filesystem::temp_directory_path() /
                 ("backend-settings-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(bundle);
        std::ofstream(bundle / "Info.json")
            << R"({"BackendApplicationId": "BUNDLE-ID", "BackendApiKey": "BUNDLE-KEY",
                                                  "BackendHost": "https://bundle.example"})";
        ns::Bundle::setMainBundlePath(bundle.string());
        // Variables inherited from the shell that started the tests would otherwise hide the
        // bundle's values.
        clearEnvironment();
    }
    void TearDown() override {
        clearEnvironment();
        backend::Settings::resetCommandLine();
        std::filesystem::remove_all(bundle);
    }
    static void clearEnvironment() {
        for (const char* name : {"BACKEND_HOST", "BACKEND_APP_ID", "BACKEND_API_KEY"}) {
            ::unsetenv(name);
        }
    }

    std::filesystem::path bundle;
};

TEST_F(BackendSettingsTest, BundleThenEnvironmentThenCommandLine) {
    backend::Settings settings = backend::Settings::currentSettings();
    EXPECT_EQ(settings.applicationId, "BUNDLE-ID");
    EXPECT_EQ(settings.apiKey, "BUNDLE-KEY");
    EXPECT_EQ(settings.hostURL, "https://bundle.example");

    ::setenv("BACKEND_APP_ID", "ENV-ID", 1);
    ::setenv("BACKEND_API_KEY", "ENV-KEY", 1);
    ::setenv("BACKEND_HOST", "http://127.0.0.1:9", 1);
    // The environment is read anew on each call, so the new variables show without any reset.
    settings = backend::Settings::currentSettings();
    EXPECT_EQ(settings.applicationId, "ENV-ID");
    EXPECT_EQ(settings.apiKey, "ENV-KEY");
    EXPECT_EQ(settings.hostURL, "http://127.0.0.1:9");

    backend::Settings::setCommandLineHost("http://127.0.0.1:8");
    EXPECT_EQ(backend::Settings::currentSettings().hostURL, "http://127.0.0.1:8");
    // The command line replaces the host alone; the key still comes from the environment.
    EXPECT_EQ(backend::Settings::currentSettings().apiKey, "ENV-KEY");
}

} // namespace
