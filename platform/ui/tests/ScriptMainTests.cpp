#include "UiTestSupport.h"

#include "foundation/Log.h"
#include "ui/Application.h"
#include "ui/ApplicationDelegate.h"
#include "ui/ApplicationMain.h"
#include "ui/Button.h"
#include "ui/ScriptRunner.h"

#include <filesystem>
#include <fstream>

namespace {

// A program's delegate: a window with one button that counts its taps.
class ScriptedDelegate : public ui::Responder, public ui::ApplicationDelegate {
public:
    static inline int taps = 0;
    void tapped() { ++taps; }
    bool applicationDidFinishLaunchingWithOptions(ui::Application&, const ns::Dictionary&) override {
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
    std::string dir = std::string(PROJECT_BINARY_DIR) + "/ui-script-main/" +
                      testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    return dir;
}

int runProgram(const std::string& script, const std::string& size, const std::string& scriptPath = "") {
    std::string dir = testFolder();
    std::ofstream(dir + "/run.script") << script;
    std::vector<std::string> args{
        "program",     "--script", scriptPath.empty() ? dir + "/run.script" : scriptPath, "--size", size,
        "--snapshots", dir};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = int(args.size());
    ui::ScriptRunner::installFromCommandLine(argc, argv.data());
    EXPECT_EQ(argc, 1) << "the runner's arguments are taken out";
    ui::registerApplicationDelegateClass("ScriptedDelegate",
                                         [] { return std::make_shared<ScriptedDelegate>(); });
    return ui::ApplicationMain(argc, argv.data(), "", "ScriptedDelegate");
}

} // namespace

TEST(ScriptMain, AProgramRunsItsScriptInPlaceOfTheLoopAndAnswersItsResult) {
    EXPECT_EQ(runProgram("tap Count\ntap Count\nexpect Count\nsnapshot shot\n", "320x480"), 0);
    EXPECT_EQ(ScriptedDelegate::taps, 2);
    EXPECT_EQ(ui::Screen::mainScreen().bounds().size, (ui::Size{320, 480}));
    auto shot = ui::Image::imageWithContentsOfFile(
        std::string(PROJECT_BINARY_DIR) +
        "/ui-script-main/AProgramRunsItsScriptInPlaceOfTheLoopAndAnswersItsResult/shot.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size(), (ui::Size{320, 480}));
}

TEST(ScriptMain, AFailingStepMakesTheProgramFail) {
    EXPECT_EQ(runProgram("tap Nothing\n", "375x667"), 1);
}

TEST(ScriptMain, AScriptThatIsAFolderMakesTheProgramFail) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram("", "375x667", testFolder()), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read the script " + testFolder() +
                                                          ": it is a folder"),
              std::string::npos);
}

TEST(ScriptMain, AScreenSizeOutOfRangeIsIgnoredWithALogLine) {
    ns::LogCapture log;
    EXPECT_EQ(runProgram("expect Count\n", "1e308x480"), 0);
    EXPECT_EQ(ui::Screen::mainScreen().bounds().size, (ui::Size{375, 667}));
    EXPECT_TRUE(log.contains("Ignoring --size 1e308x480"))
        << (log.lines().empty() ? "" : log.lines().front());
}
