// Scenes from build data: loading at the next frame, message order on load, load errors.
#include "Recorder.h"

#include "engine/BuildData.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The reference to "b" stands before the object that carries this id, so ids must resolve across
// the whole scene. "Peer" names the game object "a" although the field holds a Recorder.
constexpr const char* kFirst = R"({"objects": [
  {"id": "a", "name": "A", "components": [{"type": "Recorder", "fields": {"Count": 2, "Other": {"ref": "b"}}}],
   "children": [{"id": "b", "name": "B", "active": false, "components": [{"type": "Recorder"}]}]},
  {"name": "E", "components": [{"type": "EarlyRecorder", "fields": {"Peer": {"ref": "a"}}}]}]})";
constexpr const char* kSecond = R"({"objects": [{"name": "S", "components": [{"type": "Recorder"}]}]})";

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene data names its component types by string, so both classes must be registered
        // before a scene is built.
        ClassRegistry::add(Recorder::Class());
        ClassRegistry::add(EarlyRecorder::Class());
        Engine::get().reset();
        BuildData::clear();
        BuildData::addScene("First", kFirst);
        BuildData::addScene("Second", kSecond);
        Recorder::journal().clear();
    }
    void TearDown() override {
        Engine::get().reset();
        BuildData::clear();
    }
    std::vector<std::string>& journal() { return Recorder::journal(); }
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(Scenes, LoadingSendsAwakeAndOnEnableInExecutionOrderThenStartNextTick) {
    SceneManager::LoadScene("First");
    EXPECT_TRUE(journal().empty()); // at the next frame
    Engine::get().tick(0.1f);
    // E stands last in the data but wakes first because of its order -100. Each object gets Awake
    // and OnEnable as a pair before the next one wakes, and the Starts follow once all are awake.
    // B is inactive and writes nothing.
    EXPECT_EQ(journal(), (Journal{"E.Awake", "E.OnEnable", "A.Awake", "A.OnEnable", "E.Start", "A.Start",
                                  "E.Update", "A.Update"}));
    auto a = Engine::get().find("A")->GetComponent<Recorder>();
    EXPECT_EQ(a->Count, 2);
    EXPECT_EQ(a->Other, Engine::get().findIncludingInactive("B"));
    EXPECT_FALSE(Engine::get().find("B")); // inactive objects are not found by find
    EXPECT_EQ(Engine::get().find("E")->GetComponent<Recorder>()->Peer,
              a); // a game object id serves for its component
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
}

TEST_F(Scenes, ANewSceneReplacesTheOldOne) {
    SceneManager::LoadScene("First");
    Engine::get().tick(0.1f);
    Ref<GameObject> a = Engine::get().find("A");
    journal().clear();
    SceneManager::LoadScene("Second");
    Engine::get().tick(0.1f);
    EXPECT_FALSE(a);
    // Unloading finishes before the new scene wakes. Here A goes before E, so the execution order
    // plays no part, and each object gets OnDisable and OnDestroy together. B never woke and stays
    // silent.
    EXPECT_EQ(journal(), (Journal{"A.OnDisable", "A.OnDestroy", "E.OnDisable", "E.OnDestroy", "S.Awake",
                                  "S.OnEnable", "S.Start", "S.Update"}));
    EXPECT_EQ(Engine::get().rootObjects().size(), 1u);
}

TEST_F(Scenes, AnUnknownSceneIsLoggedAndNothingChanges) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    Engine::get().tick(0.1f);
    EXPECT_EQ(log.count(LogType::Error), 1u);
    // No scene was loaded since the reset, so the active name is still empty.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "");
}

TEST_F(Scenes, LoadErrorsNameThePlace) {
    // Each source has one mistake, paired with a part of the message it must cause. Nested objects
    // are named by path, as in "/A/B". The last source breaks off in mid-text, so only the scene
    // prefix is compared.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "/A: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"Count": 1.5}}]}]})",
         "Recorder.Count: expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"Other": "b"}}]}]})",
         "expected {\"ref\": \"id\"} or null"},
        {R"({"objects": [{"name": "A", "size": 3}]})", "unknown entry 'size'"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [1, 2]}]}]})",
         "/A/B: 'position' must be"},
        {R"({"things": []})", "expected {\"objects\": [...]}"},
        {R"({"objects": [)", "scene 'Broken': "},
    };
    for (auto [json, message] : cases) {
        try {
            SceneLoader::instantiateSource("Broken", json);
            // A source that loads without an error fails its case and is printed.
            ADD_FAILURE() << json;
        } catch (const BuildDataError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}
