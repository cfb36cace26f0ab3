// The script commands of the effect scenes, on the packaged build.
#include "EffectsFixture.h"

#include "ScriptRunner.h"

#include <sstream>

using namespace engine;

namespace {

// Runs a script against one packaged scene and returns the printed text, which the tests search
// for the parts they expect.
class EffectScript : public EffectsTest {
protected:
    std::string run(const std::string& scene, const std::string& script) {
        // The build and the scene are loaded on every call, so one test can run many scripts
        // without one seeing the objects of another.
        BuildData::load(KESTOVA_BUILD_DIR);
        Engine::get().loadSceneNow(scene);
        std::ostringstream out;
        ScriptRunner runner(out);
        std::istringstream in(script);
        // The name given here begins the error messages: a fault in the first line reads "s:1:
        // ...".
        runner.run(in, "s");
        return out.str();
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

} // namespace

TEST_F(EffectScript, GuiCommandsClickTypeAndPrintWhatWasDrawn) {
    LogCapture log;
    const std::string out = run("EffectsOffsets", "frames 1\n"
                                                  "gui Ground: on\n"
                                                  "type 25x\n"
                                                  "erase 1\n"
                                                  "frames 1\n"
                                                  "print gui\n"
                                                  "print Ground\n"
                                                  "key RightArrow\n"
                                                  "print Ground\n"
                                                  "gui Slow motion: off\n"
                                                  "print time\n");
    EXPECT_TRUE(has(out, "      button \"Ground: off\", width 90\n")) << out;
    // The typed x was not taken: had it been, erasing one character would have removed it and left
    // a text ending in 25. Instead the erase removed the 5.
    EXPECT_TRUE(has(out, "      text field \"0.52\", width 42, at most 10\n")) << out;
    EXPECT_TRUE(has(out, "  area (5, 20, 1014, 30)\n    row\n      label \"Effect:\", width 50\n")) << out;
    // The click on "Ground: on" switched the renderer off, and the button is now drawn with the
    // caption "Ground: off".
    EXPECT_TRUE(has(out, "renderer off, material GroundGrey\n")) << out;
    // Seven frames fit one for each of the two frames commands and the five input commands (gui
    // twice, type, erase, key); at 1/30 s a frame that is 0.23 s.
    EXPECT_TRUE(has(out, "time: 0.23 s, frame 7, time scale 0.33\n")) << out;
    EXPECT_EQ(log.count(LogType::Error) + log.count(LogType::Exception), 0u);
}

TEST_F(EffectScript, PointerClicksAxesAndPrintsOfEffects) {
    // A click without a point uses the last pointer position, here (150, 40), while "click 0 512
    // 300" brings its own. The wheel axis is set back to 0 after one step so that the camera does
    // not keep moving.
    const std::string out = run("EffectsGuiText", "frames 1\n"
                                                  "print EffectCounter\n"
                                                  "pointer 150 40\n"
                                                  "click 0\n"
                                                  "print EffectName\n"
                                                  "click 0 512 300\n"
                                                  "print copies\n"
                                                  "frames 2\n"
                                                  "print FountainLoop(Clone)\n"
                                                  "axis Mouse_ScrollWheel 1\n"
                                                  "axis Mouse_ScrollWheel 0\n"
                                                  "print Camera\n");
    // The counter is printed before the first click and the name after it, so the two lines
    // describe different effects.
    EXPECT_TRUE(has(out, "screen text \"01 / 05\"")) << out;
    EXPECT_TRUE(has(out, "screen text \"FountainLoop\"")) << out; // the next button was under the pointer
    EXPECT_TRUE(has(out, "copies: 2 live, 2 active\n"))
        << out; // the click on the button reached the ground too
    EXPECT_TRUE(has(out, "particles 1 alive emitting")) << out; // restarted the frame after it appeared
    EXPECT_TRUE(has(out, ", 7.43, -9.1")) << out;               // one unit along its view (while it orbits)
}

TEST_F(EffectScript, MalformedEffectCommandsNameTheirLine) {
    // Each script is a single faulty line, and the whole message is compared. Some inputs lie
    // close to valid ones: "nan" is a word the standard number parsers accept, "1.5x" starts with
    // a number, and "2e9" is whole but above the limit, so its message differs from that for
    // "1.5".
    const std::pair<const char*, const char*> cases[] = {
        {"gui No such caption\n", "s:1: no GUI button captioned 'No such caption' was drawn"},
        {"key Tab\n", "s:1: unknown key 'Tab'"},
        {"click 3\n", "s:1: mouse button '3' is not 0, 1 or 2"},
        {"click nan 1 2\n", "s:1: 'nan' is not a number"},
        {"axis Horizontal 1.5x\n", "s:1: '1.5x' is not a number"},
        {"erase 0\n", "s:1: '0' is not a positive whole number"},
        {"erase 1.5\n", "s:1: '1.5' is not a positive whole number"},
        {"erase 2e9\n", "s:1: '2e9' is not a positive whole number up to 100000"},
        {"pointer NoSuchObject\n", "s:1: no object named 'NoSuchObject' in scene 'EffectsSimple'"},
        {"pointer 1 2 3\n", "s:1: a screen point is 'X Y' or an object's name"},
        {"click 0 Ground 4\n", "s:1: a screen point is 'X Y' or an object's name"},
        {"take NoSuchPrefab\n", "s:1: no object named 'NoSuchPrefab'"}};
    for (auto [script, want] : cases) {
        try {
            run("EffectsSimple", script);
            // Reached only when the script ran without an error, which is the failure this test
            // looks for. An exception of another type is not caught here and fails the test as
            // well.
            ADD_FAILURE() << script;
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), want);
        }
    }
    try {
        // The command itself is well formed; it fails because this scene draws no text field to
        // type into.
        run("EffectPool", "type 1\n");
        ADD_FAILURE();
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "s:1: no GUI text field was drawn");
    }
}
