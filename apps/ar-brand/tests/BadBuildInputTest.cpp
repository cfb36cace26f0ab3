// Broken scenes, settings and callback wiring end in a load error or a logged error, never in a
// crash or a frame loop that hangs.
#include "KestovaTest.h"

#include "engine/Exceptions.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/ngui/UICamera.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Builds a scene with one chain of objects, each the only child of the one before. nested(2) holds
// an N whose single child is another N with an empty child list, so depth counts objects and not
// brackets.
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i)
        s += "]}";
    return R"({"objects": [)" + s + "]}";
}

// The message of the load error a scene raises, or "" when it loads.
std::string loadError(const std::string& source) {
    // Only BuildDataError is turned into text. Another exception type leaves this function and
    // fails the calling test, so a malformed scene has to end in exactly this kind of error.
    try {
        SceneLoader::instantiateSource("Bad", source);
    } catch (const BuildDataError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST_F(KestovaTest, MalformedScenesAreLoadErrorsNamingThePlace) {
    // Each pair is a scene source and a fragment its error must contain; an empty fragment means
    // the scene must load. Fragments that stop after "/A: " fix the place but leave the wording
    // open. 1e308 and 1e39 are valid doubles beyond the float maximum of about 3.4e38, so they
    // test the narrowing to float. The nested cases sit on the depth limit, one above it and far
    // above it; the last must give the same error instead of exhausting the stack.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"objects": [1]})", "scene 'Bad' /GameObject: an object must be a JSON object"},
        {R"({"objects": [{"name": "A", "children": "x"}]})", "scene 'Bad' /A: 'children' must be a list"},
        {R"({"objects": [{"name": "A", "components": {"type": "Camera"}}]})",
         "scene 'Bad' /A: 'components' must be a list"},
        {R"({"objects": [{"name": 7}]})", "scene 'Bad' /GameObject: 'name' must be a text"},
        {R"({"objects": [{"name": "A", "children": [[]]}]})",
         "scene 'Bad' /A/GameObject: an object must be a JSON object"},
        {R"({"objects": [{"name": "A", "id": 3}]})", "scene 'Bad' /A: "},
        {R"({"objects": [{"name": "A", "tag": false}]})", "scene 'Bad' /A: "},
        {R"({"objects": [{"name": "A", "components": [{"type": 5}]}]})", "scene 'Bad' /A: "},
        {R"({"objects": [{"name": "A", "position": [1e308, 0, 0]}]})",
         "'position' must be [x, y, z] within float range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "fields": {"size": [1e39, 1, 1]}}]}]})",
         "BoxCollider.size[0]: expected a number within float range"},
        {nested(SceneLoader::MaximumDepth), ""},
        {nested(SceneLoader::MaximumDepth + 1), "objects nested more than 100 deep"},
        {nested(10000), "objects nested more than 100 deep"},
    };
    for (const auto& [source, expected] : cases) {
        const std::string error = loadError(source);
        // An empty fragment needs its own comparison: find("") succeeds on any text, so the branch
        // below would accept every error message.
        if (expected.empty())
            EXPECT_EQ(error, "") << source.substr(0, 80);
        else
            EXPECT_NE(error.find(expected), std::string::npos)
                << source.substr(0, 80) << "\n  gave: " << error;
    }
}

TEST_F(KestovaTest, ConnectivitySettingsOutOfRangeRefuseTheBuild) {
    const std::string dir = std::string(PROJECT_BINARY_DIR) + "/kestova-bad-settings";
    // Leftovers of an interrupted run would otherwise mix with this one, notably the folder that
    // this test later creates under the name Menu.json.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/scenes");
    // The scene is valid, so a refusal in the table below can only come from the numbers. The
    // temporary stream closes at the end of the statement, which puts the text on disk before load
    // reads it.
    std::ofstream(dir + "/scenes/Menu.json") << R"({"objects": []})";
    // Each pair is the inside of the "numbers" object and the expected error fragment. The first
    // entry must stay the accepted one, because the folder check at the end reuses it. The others
    // go below and above the timeout's range of 0.1 to 30, give a fractional and an oversized
    // redirect count, and leave the count out altogether.
    const std::pair<std::string, std::string> cases[] = {
        {R"("ConnectivityTimeoutSeconds": 3, "ConnectivityMaxRedirects": 5)", ""},
        {R"("ConnectivityTimeoutSeconds": 0, "ConnectivityMaxRedirects": 5)",
         "number 'ConnectivityTimeoutSeconds' must be a number from 0.1 to 30"},
        {R"("ConnectivityTimeoutSeconds": -1, "ConnectivityMaxRedirects": 5)",
         "'ConnectivityTimeoutSeconds' must be"},
        {R"("ConnectivityTimeoutSeconds": 1e308, "ConnectivityMaxRedirects": 5)",
         "'ConnectivityTimeoutSeconds' must be"},
        {R"("ConnectivityTimeoutSeconds": 3, "ConnectivityMaxRedirects": 2.5)",
         "number 'ConnectivityMaxRedirects' must be a whole number from 0 to 20"},
        {R"("ConnectivityTimeoutSeconds": 3, "ConnectivityMaxRedirects": 1e12)",
         "'ConnectivityMaxRedirects' must be"},
        {R"("ConnectivityTimeoutSeconds": 3)", "the build has no number named 'ConnectivityMaxRedirects'"},
    };
    for (const auto& [numbers, expected] : cases) {
        // Opening the file again truncates it, so each case replaces the settings of the one
        // before.
        std::ofstream(dir + "/build.json") << R"({"scenes": ["Menu"], "numbers": {)" << numbers << "}}";
        std::string error;
        try {
            BuildData::load(dir);
        } catch (const BuildDataError& e) {
            error = e.what();
        }
        if (expected.empty())
            EXPECT_EQ(error, "") << numbers;
        else
            EXPECT_NE(error.find(expected), std::string::npos) << numbers << "\n  gave: " << error;
    }
    // The range also holds for a value set from code: 0 lies below the minimum of 0.1 and is
    // refused just as it is in build.json.
    EXPECT_THROW(BuildData::setNumber("ConnectivityTimeoutSeconds", 0), BuildDataError);

    // The file has to go first, since a directory cannot be created where a regular file of that
    // name exists.
    std::filesystem::remove(dir + "/scenes/Menu.json");
    std::filesystem::create_directories(dir + "/scenes/Menu.json");
    // Uses the accepted numbers again, so the folder in the scene's place is the only thing left
    // to refuse.
    std::ofstream(dir + "/build.json") << R"({"scenes": ["Menu"], "numbers": {)" << cases[0].first << "}}";
    try {
        BuildData::load(dir);
        // Reached only when load returns normally; without this line a missing exception would let
        // the test pass.
        ADD_FAILURE() << "a scene that is a folder was read";
    } catch (const BuildDataError& e) {
        EXPECT_NE(std::string(e.what()).find("scenes/Menu.json': it is a folder"), std::string::npos)
            << e.what();
    }
    std::filesystem::remove_all(dir);
}

TEST_F(KestovaTest, ScreenSizesThatAreNotTwoWholePixelCountsRefuseTheBuild) {
    const std::string dir = std::string(PROJECT_BINARY_DIR) + "/kestova-bad-screen";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/scenes");
    std::ofstream(dir + "/scenes/Menu.json") << R"({"objects": []})";
    const std::string refused = "'screen' takes two whole numbers of pixels from 1 to 16384";
    // Both ends of the range are accepted, as 1 and 16384 show, while 0 and 16385 are refused. The
    // remaining cases cover fractions, negative and huge values, lists of the wrong length,
    // entries that are not numbers, and a bare number in place of the list.
    const std::pair<const char*, std::string> cases[] = {
        {"[800, 600]", ""},          {"[1, 16384]", ""},        {"[0, 600]", refused},
        {"[800, 16385]", refused},   {"[800.5, 600]", refused}, {"[-800, 600]", refused},
        {"[1e10, 600]", refused},    {"[800]", refused},        {"[800, 600, 1]", refused},
        {"[800, \"600\"]", refused}, {"[null, 600]", refused},  {"800", refused},
    };
    for (const auto& [screen, expected] : cases) {
        // 1024 serves as a marker. Neither accepted case has that width (800 and 1), so the width
        // after load tells whether the build's size was applied. It is set again for each case
        // because an accepted one changes it.
        Screen::SetResolution(1024, 768);
        std::ofstream(dir + "/build.json")
            << R"({"scenes": ["Menu"], "numbers": {"ConnectivityTimeoutSeconds": 3, "ConnectivityMaxRedirects": 5},)"
            << R"( "screen": )" << screen << "}";
        std::string error;
        try {
            BuildData::load(dir);
        } catch (const BuildDataError& e) {
            error = e.what();
        }
        if (expected.empty()) {
            EXPECT_EQ(error, "") << screen;
            EXPECT_NE(Screen::width(), 1024) << screen; // the build's size was taken
        } else {
            // A refused size must have no partial effect: for [800, 16385] the valid width of 800
            // may not be applied before the height is rejected.
            EXPECT_NE(error.find(expected), std::string::npos) << screen << "\n  gave: " << error;
            EXPECT_EQ(Screen::width(), 1024) << screen; // and the screen was left as it was
        }
    }
    Screen::SetResolution(1024, 768);
    std::filesystem::remove_all(dir);
}

TEST_F(KestovaTest, AClickThatCallsItselfOrItsCallerIsRefusedNotRecursed) {
    // Self's click calls its own OnClick, while A and B call each other, which covers both a
    // direct loop and one that passes through a second object.
    BuildData::addScene("Loops", R"({"objects": [
      {"id": "self", "name": "Self", "components": [{"type": "UIButton", "fields": {"onClick": [
        {"target": {"ref": "self"}, "component": "UIButton", "method": "OnClick"}]}}]},
      {"id": "a", "name": "A", "components": [{"type": "UIButton", "fields": {"onClick": [
        {"target": {"ref": "b"}, "component": "UIButton", "method": "OnClick"}]}}]},
      {"id": "b", "name": "B", "components": [{"type": "UIButton", "fields": {"onClick": [
        {"target": {"ref": "a"}, "component": "UIButton", "method": "OnClick"}]}}]}]})");
    Engine::get().loadSceneNow("Loops");
    for (const char* name : {"Self", "A", "B"}) {
        // A new capture for each name keeps the counts apart, so every start has to give exactly
        // one error by itself.
        LogCapture log;
        ngui::UICamera::Notify(Engine::get().findIncludingInactive(name), "OnClick");
        EXPECT_EQ(log.count(LogType::Error), 1u) << name;
        // The refused message is the one that returns to the starting object. A click on A reaches
        // B, B calls A again, and that second call to A is refused, so the error names A and not
        // B.
        EXPECT_TRUE(log.contains("Message 'OnClick' to '" + std::string(name) + "' refused")) << name;
    }
    // A button pressed again later (not from inside its own click) is not refused.
    LogCapture log;
    ngui::UICamera::Notify(Engine::get().findIncludingInactive("Self"), "OnClick");
    EXPECT_EQ(log.count(LogType::Error), 1u);
}
