/*
 * Starts a whole program through ui::ApplicationMain with a script played in place of the endless
 * loop, and checks the exit code, the taps counted and the snapshot written. runProgram writes the
 * script to the test's folder, sets the screen size, installs the runner and registers the
 * delegate, all before the start, because the start uses them. The runner and the screen size are
 * global, so the fixture puts them back after each test. The last test checks the parsing of the
 * size text alone.
 */
#include "UiTestSupport.h"

#include "foundation/Clock.h"
#include "foundation/TestClock.h"
#include "ui/Application.h"
#include "ui/ApplicationDelegate.h"
#include "ui/ApplicationMain.h"
#include "ui/Button.h"
#include "ui/Screen.h"
#include "ui/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// A program's delegate: a window with one button that counts its taps.
class ScriptedDelegate : public ui::Responder, public ui::ApplicationDelegate {
public:
    // Static because the registered factory makes the delegate during the start, which leaves the
    // test no pointer to ask.
    static inline int taps = 0;
    void tapped() { ++taps; }
    bool applicationDidFinishLaunchingWithOptions(ui::Application&, const ns::Dictionary&) override {
        // The window takes its size from the main screen here, so the size has to be set before
        // the program starts.
        setWindow(std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds()));
        auto screen = std::make_shared<ui::ViewController>();
        auto button = std::make_shared<ui::Button>(ui::Rect(20, 100, 200, 44));
        button->setTitleForState("Count", ui::ControlState::Normal);
        button->addTargetActionForControlEvents(
            std::static_pointer_cast<ScriptedDelegate>(shared_from_this()), &ScriptedDelegate::tapped,
            ui::ControlEventTouchUpInside);
        screen->view()->addSubview(button);
        window()->setRootViewController(screen);
        window()->makeKeyAndVisible();
        return true;
    }
};

// One folder per test: ctest runs the tests of this file at the same time.
std::string testFolder() {
    // The name comes from the running test, so this works only inside one; repeated calls in a
    // test give the same folder.
    std::string dir = std::string(PROJECT_BINARY_DIR) + "/ui-script-main/" +
                      testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    return dir;
}

// What a program does with "--script FILE --size WxH --snapshots DIR": the screen's
// size set, then the script run in place of the endless application loop.
int runProgram(const std::string& script, const std::string& size, const std::string& scriptPath = "") {
    std::string dir = testFolder();
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the runner opens it.
    std::ofstream(dir + "/run.script") << script;
    const auto screenSize = ui::ScriptRunner::screenSizeFromText(size);
    // An ASSERT needs a function returning void, so a bad size is recorded here and the check
    // below keeps the empty optional from being read.
    EXPECT_TRUE(screenSize) << size;
    if (screenSize)
        ui::Screen::mainScreen().setSize(*screenSize);
    const std::string path = scriptPath.empty() ? dir + "/run.script" : scriptPath;
    // The runner stays installed after this function returns, until TearDown, so it holds its own
    // copies of path and dir.
    ui::setApplicationMainRunner([path, dir](ui::Application&) {
        // Declared before the runner, which is given its address through the options, so that the
        // clock outlives it.
        ns::TestClock clock(ns::Clock::now());
        ui::ScriptOptions options;
        options.snapshotDirectory = dir;
        options.clock = &clock;
        ui::ScriptRunner runner(options);
        return runner.runFile(path);
    });
    ui::registerApplicationDelegateClass("ScriptedDelegate",
                                         [] { return std::make_shared<ScriptedDelegate>(); });
    char program[] = "program";
    char* argv[] = {program, nullptr};
    return ui::ApplicationMain(1, argv, "", "ScriptedDelegate");
}

// Leaves no runner and the screen's usual size behind.
class ScriptMain : public testing::Test {
protected:
    void TearDown() override {
        ui::setApplicationMainRunner(nullptr);
        ui::Screen::mainScreen().setSize(ui::Size{375, 667});
    }
};

} // namespace

TEST_F(ScriptMain, AProgramRunsItsScriptInPlaceOfTheLoopAndAnswersItsResult) {
    EXPECT_EQ(runProgram("tap Count\ntap Count\nexpect Count\nsnapshot shot\n", "320x480"), 0);
    EXPECT_EQ(ScriptedDelegate::taps, 2);
    EXPECT_EQ(ui::Screen::mainScreen().bounds().size, (ui::Size{320, 480}));
    // The folder is spelled out from the test's name, as testFolder builds it, so renaming the
    // test means changing this path too.
    auto shot = ui::Image::imageWithContentsOfFile(
        std::string(PROJECT_BINARY_DIR) +
        "/ui-script-main/AProgramRunsItsScriptInPlaceOfTheLoopAndAnswersItsResult/shot.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size(), (ui::Size{320, 480}));
}

TEST_F(ScriptMain, AFailingStepMakesTheProgramFail) {
    EXPECT_EQ(runProgram("tap Nothing\n", "375x667"), 1);
}

TEST_F(ScriptMain, AScriptThatIsAFolderMakesTheProgramFail) {
    // Capturing has to begin before the run, and reading the captured text ends it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram("", "375x667", testFolder()), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read the script " + testFolder() +
                                                          ": it is a folder"),
              std::string::npos);
}

TEST_F(ScriptMain, AScreenSizeIsWidthByHeightInPointsWithinItsRange) {
    // The cases pin both ends of the range: 1 and 10000 pass, 0 and 10001 do not. 1e308 is a
    // finite number but far too large, and text left over after the height, as in 320x480x2,
    // refuses the whole size.
    const struct {
        const char* text;
        std::optional<ui::Size> size;
    } cases[] = {
        {"320x480", ui::Size{320, 480}},
        {"1024x768", ui::Size{1024, 768}},
        {"1x10000", ui::Size{1, 10000}},
        {"0x480", std::nullopt},
        {"320x10001", std::nullopt},
        {"1e308x480", std::nullopt},
        {"nanx480", std::nullopt},
        {"-320x480", std::nullopt},
        {"320", std::nullopt},
        {"320x", std::nullopt},
        {"x480", std::nullopt},
        {"320x480x2", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::ScriptRunner::screenSizeFromText(c.text), c.size) << c.text;
}
