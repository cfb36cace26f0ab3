/*
 * Feeds scripts to a ScriptRunner and checks the text it writes and the errors it throws. The demo
 * is read from the build directory, the faulty scripts from strings. Each test loads the build
 * data first and then a scene, because the commands act on objects of the loaded scene. Errors
 * arrive as ScriptError with the script's name and line number in front.
 */
#include "KestovaTest.h"

#include "ScriptRunner.h"

#include <fstream>
#include <sstream>

using namespace engine;

// The bundled demo runs on the packaged build: model to its presentation pose, panel texts,
// a document in the viewer scene and back to the menu.
TEST_F(KestovaTest, BundledDemoRunsOnThePackagedBuild) {
    BuildData::load(KESTOVA_BUILD_DIR);
    Engine::get().loadSceneNow(BuildData::sceneNames().front());
    std::ostringstream out;
    ScriptRunner runner(out);
    std::ifstream demo(std::string(KESTOVA_BUILD_DIR) + "/demo.kscript");
    // A stream that failed to open would read like an empty script, so the test stops here
    // instead.
    ASSERT_TRUE(demo);
    LogCapture log;
    runner.run(demo, "demo");
    const std::string text = out.str();
    EXPECT_NE(text.find("Model0: active, position (-6.00, 0.50, -4.00), rotation (0.00, 30.00, 0.00), scale "
                        "(1.20, 1.20, 1.20)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("scene: Viewer\n"), std::string::npos);
    EXPECT_NE(text.find("viewer: document 0, \"products/Avelor_leaflet.pdf\", 1 page\n"), std::string::npos)
        << text;
    // The output has to end with exactly these three lines. The model's last line is taken from
    // the text itself, so its values are not fixed here. The colon in the search keeps it from
    // finding the echoed print command.
    EXPECT_EQ(text.substr(text.rfind("scene:")),
              "scene: Menu\n> print Model0\n" + text.substr(text.rfind("Model0:")));
    EXPECT_EQ(log.count(LogType::Exception), 0u);
    EXPECT_EQ(log.count(LogType::Error), 0u);
}

TEST_F(KestovaTest, ScriptErrorsNameTheLine) {
    BuildData::load(KESTOVA_BUILD_DIR);
    Engine::get().loadSceneNow("Menu");
    std::ostringstream out;
    ScriptRunner runner(out);
    std::istringstream script("frames 1\n# comment\nprint NoSuchObject\n");
    try {
        runner.run(script, "s");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "s:3: no object named 'NoSuchObject' in scene 'Menu'");
    }
    std::istringstream bad("jump 3\n");
    EXPECT_THROW(runner.run(bad, "s"), ScriptError);
}

TEST_F(KestovaTest, ScriptNumbersAreFiniteAndCountsWholeAndBounded) {
    BuildData::load(KESTOVA_BUILD_DIR);
    Engine::get().loadSceneNow("Menu");
    std::ostringstream out;
    ScriptRunner runner(out);
    const std::pair<const char*, const char*> cases[] = {
        {"frames nan", "s:2: 'nan' is not a finite number"},
        {"frames inf", "s:2: 'inf' is not a finite number"},
        {"frames 1e308", "s:2: '1e308' is not a finite number"},
        {"frames 3e9", "s:2: '3e9' is not a whole number from 1 to 100000"},
        {"frames 2.5", "s:2: '2.5' is not a whole number from 1 to 100000"},
        {"frames 0", "s:2: '0' is not a whole number from 1 to 100000"},
        {"pinch inf 3", "s:2: 'inf' is not a finite number"},
        {"pinch 10 -nan", "s:2: '-nan' is not a finite number"},
        {"drag 10 10 nan 0 2", "s:2: 'nan' is not a finite number"},
        {"slider TintRed inf", "s:2: 'inf' is not a finite number"},
    };
    for (const auto& [command, message] : cases) {
        std::istringstream script(std::string("frames 1\n") + command + "\n");
        try {
            runner.run(script, "s");
            ADD_FAILURE() << command << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), message) << command;
        }
    }
}
