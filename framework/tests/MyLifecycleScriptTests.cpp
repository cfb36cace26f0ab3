// The life cycle from the outside: script steps and the program's normal end
// save what the store holds, through the delegate's callbacks.
#include "TestHome.h"

#include "MyAppDelegate.h"
#include "MyConstants.h"
#include "MyCoreDataManager.h"

#include "foundation/Log.h"
#include "foundation/TestClock.h"
#include "store/ManagedObjectContext.h"
#include "ui/Application.h"
#include "ui/ApplicationMain.h"
#include "ui/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Whether the store's files on disk hold the text (SQLite keeps texts as they are).
bool storeFilesHold(const TestHome& home, const std::string& text) {
    // The contents of the whole folder are joined before the search, so the text counts as saved
    // whichever of the store's files holds it, the database or one that SQLite keeps beside it.
    std::string all;
    for (auto& entry : std::filesystem::directory_iterator(home.documents())) {
        std::ifstream in(entry.path(), std::ios::binary);
        all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all.find(text) != std::string::npos;
}

// A failed ASSERT_TRUE returns from this helper only; the calling test goes on, with the failure
// recorded.
void addConstant(const std::string& id) {
    auto record = MyCoreDataManager::instance()->fetchOrCreateEntityWithIDWithType(id, "MyConstants");
    ASSERT_TRUE(record);
}

// The runner has to be installed before ApplicationMain, which calls it with the application and
// the delegate named by class. Its return value comes back as the exit status that the tests
// compare with 0.
int runMiradune(const std::function<int(ui::Application&)>& runner) {
    std::string a0 = "miradune";
    char* argv[] = {a0.data(), nullptr};
    ui::setApplicationMainRunner(runner);
    return ui::ApplicationMain(1, argv, "", MyAppDelegate::className());
}

} // namespace

TEST(MyLifecycleScript, EnteringTheBackgroundAfterAChangeSavesItAndTerminateEndsTheScript) {
    TestHome home;
    ns::TestClock clock;
    ns::LogCapture log(true);
    int status = runMiradune([&](ui::Application&) {
        addConstant("CHANGE-BEFORE-BACKGROUND");
        ui::ScriptOptions options;
        options.clock = &clock;
        ui::ScriptRunner runner(options);
        // Entering the background is the last step here, so the file check that follows sees what
        // that callback saved, before any termination.
        std::istringstream script("resign-active\nenter-background\n");
        int result = runner.run(script);
        EXPECT_TRUE(storeFilesHold(home, "CHANGE-BEFORE-BACKGROUND"));
        // This record is added after the background save, so finding it on disk at the end needs a
        // second save.
        addConstant("CHANGE-BEFORE-TERMINATE");
        std::istringstream rest("enter-foreground\nbecome-active\nterminate\ntap NOTHING\n");
        // The status adds both results, so 0 means that neither script failed. A script that went
        // on after "terminate" would still have to carry out the tap on NOTHING.
        return result + runner.run(rest);
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(storeFilesHold(home, "CHANGE-BEFORE-TERMINATE"));
    EXPECT_FALSE(MyCoreDataManager::instance()->managedObjectContext()->hasChanges());
    EXPECT_FALSE(log.contains("Save error"));
}

TEST(MyLifecycleScript, TheProgramEndingNormallySavesThroughTheTerminationCallback) {
    TestHome home;
    ns::TestClock clock;
    int status = runMiradune([&](ui::Application&) {
        addConstant("CHANGE-AT-THE-END");
        // The record is still only in memory at this point. That makes the check after the run
        // meaningful: the write happened while the program was ending.
        EXPECT_FALSE(storeFilesHold(home, "CHANGE-AT-THE-END"));
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(storeFilesHold(home, "CHANGE-AT-THE-END"));
}
