// Miradune launched on bad local files: user defaults that cannot be read start as a fresh
// install would (the bad file kept aside, a log line naming it); a bundle with a broken layout
// or picture stops the program with a non-zero status and a message naming the file.
// One case a process: each launches the application once.

#include "MyAppDelegate.h"

#include "foundation/Bundle.h"
#include "foundation/Data.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/TestClock.h"
#include "foundation/UserDefaults.h"
#include "ui/ApplicationMain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct BadFileCase {
    const char* name;
    // Spoils something in the home or in the copy of the bundle.
    std::function<void(const fs::path& home, const fs::path& bundle)> spoil;
    int exitStatus;
    const char* logged;
};

// Test names and failure messages show the case by its name.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

std::string deeplyNested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

const BadFileCase kCases[] = {
    {"DefaultsFileIsAFolder",
     [](const fs::path& home, const fs::path&) {
         fs::create_directories(home / "Library/Preferences/defaults.json/x");
     },
     0, "User defaults unreadable (it is a folder), starting empty; the file is kept as"},
    {"DefaultsNestedDeep",
     [](const fs::path& home, const fs::path&) {
         fs::create_directories(home / "Library/Preferences");
         std::ofstream(home / "Library/Preferences/defaults.json")
             << "{\"A\": " << deeplyNested(100000) << "}";
     },
     0, "User defaults unreadable ("},
    {"DefaultsNotADictionary",
     [](const fs::path& home, const fs::path&) {
         fs::create_directories(home / "Library/Preferences");
         std::ofstream(home / "Library/Preferences/defaults.json") << "[1, 2]";
     },
     0, "User defaults unreadable (it holds no dictionary)"},
    {"LayoutNotJson",
     [](const fs::path&, const fs::path& bundle) {
         std::ofstream(bundle / "MyHome2ViewController.layout.json") << "{\"class\": \"View\", ";
     },
     1, "MyHome2ViewController.layout.json"},
    {"LayoutValueOfTheWrongKind",
     [](const fs::path&, const fs::path& bundle) {
         std::ofstream(bundle / "MyHome2ViewController.layout.json") << R"({"class": 7})";
     },
     1, "MyHome2ViewController.layout.json"},
    {"PictureNotAPicture",
     [](const fs::path&, const fs::path& bundle) {
         std::ofstream(bundle / "home_logo.png") << "not a picture";
     },
     1, "home_logo.png) cannot be read as a picture"},
};

class BadLocalFiles : public testing::TestWithParam<BadFileCase> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "miradune-bad-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "home");
        fs::copy(MIRADUNE_BUNDLE_DIR, root_ / "bundle", fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

} // namespace

TEST_P(BadLocalFiles, EndInAClearErrorNeverACrash) {
    const BadFileCase& c = GetParam();
    c.spoil(root_ / "home", root_ / "bundle");
    ns::Sandbox::setHome((root_ / "home").string());
    ns::Bundle::setMainBundlePath((root_ / "bundle").string());
    setenv("BACKEND_HOST", "http://127.0.0.1:9", 1); // nothing answers there: the sync fails at once

    ns::TestClock clock; // the launch's pause passes on it
    ns::LogCapture log(true);
    ui::setApplicationMainRunner([](ui::Application&) { return 0; });
    std::string program = "miradune";
    char* argv[] = {program.data(), nullptr};
    EXPECT_EQ(ui::ApplicationMain(1, argv, "", MyAppDelegate::className()), c.exitStatus);
    EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "(nothing logged)" : log.lines().back());
    // A launch that went on has started its sync: let it end, so that no request is still on its way on
    // another thread while the process exits.
    ns::RunLoop::mainRunLoop().runUntil([] { return !ns::RunLoop::hasPendingWork(); });

    if (c.exitStatus == 0) {
        // Going on as a fresh install: the flags read NO, and the next write makes a good file. (Not
        // DOWNLOADED_EVERYTHING_ONCE: the launch's sync, failed by now or not, sets it when it ends.)
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        EXPECT_EQ(defaults.integerForKey("ADMIN_MODE"), 0);
        defaults.setIntegerForKey(1, "ADMIN_MODE");
        EXPECT_TRUE(defaults.synchronize());
        EXPECT_TRUE(fs::is_regular_file(root_ / "home/Library/Preferences/defaults.json"));
        EXPECT_TRUE(fs::exists(root_ / "home/Library/Preferences/defaults.json.unreadable"));
    }
}

INSTANTIATE_TEST_SUITE_P(Miradune, BadLocalFiles, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BadFileCase>& info) {
                             return std::string(info.param.name);
                         });
