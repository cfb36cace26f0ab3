// The packaged build's scenes keep the invariants the scripts rely on.
#include "KestovaTest.h"

#include "ModelPoseController.h"

#include "engine/Collider.h"
#include "engine/SceneLoader.h"
#include "engine/pdfrenderer/PDFViewerUI.h"
#include "pdf/Document.h"

#include <filesystem>
#include <set>

using namespace engine;

namespace {

class PackagedBuild : public KestovaTest {
protected:
    // The base fixture is set up first and the packaged build is loaded on top of it, so these
    // tests read the shipped scenes and settings.
    void SetUp() override {
        KestovaTest::SetUp();
        BuildData::load(KESTOVA_BUILD_DIR);
    }
    // Makes the scene current at once, without a tick, and collects the components of type T
    // object by object. An object that carries several contributes each of them.
    template <class T> std::vector<Ref<T>> componentsIn(const std::string& scene) {
        Engine::get().loadSceneNow(scene);
        std::vector<Ref<T>> out;
        for (auto& go : Engine::get().allObjects())
            for (auto& c : go->GetComponents<T>())
                out.push_back(c);
        return out;
    }
    // Checks one viewer scene: a single controller, a readable PDF for each entry, exactly the
    // wanted numbers and a link back to the first scene. A failing ASSERT leaves only this helper,
    // so the caller still goes on to its next scene.
    void expectDocuments(const std::string& scene, const std::set<int>& wanted) {
        SCOPED_TRACE(scene);
        auto controllers = componentsIn<DocumentViewerController>(scene);
        ASSERT_EQ(controllers.size(), 1u);
        auto& c = controllers[0];
        std::set<int> ids;
        for (const auto& e : c->Documents) {
            // The set merges repeated numbers, so the comparison with wanted is about which
            // numbers are covered and not how many entries there are.
            ids.insert(e.Id);
            std::string file = e.DocumentName;
            // Files are stored with underscores where the document name has spaces: "Dosing guide
            // v2" is looked up as Dosing_guide_v2.pdf.
            for (auto& ch : file)
                if (ch == ' ')
                    ch = '_';
            const std::string path = BuildData::documentsFolder() + "/" + c->Folder + "/" + file + ".pdf";
            auto doc = pdf::Document::open(path);
            // Has to be an ASSERT, because the next line dereferences doc.
            ASSERT_TRUE(doc) << path;
            EXPECT_GE(doc->pageCount(), 1);
        }
        EXPECT_EQ(ids, wanted);
        ASSERT_TRUE(c->ViewerControls);
        EXPECT_TRUE(c->ViewerControls->Viewer);
        EXPECT_EQ(c->MenuSceneName, BuildData::sceneNames().front());
    }
};

} // namespace

TEST_F(PackagedBuild, EveryDocumentNumberHasAPackagedDocument) {
    // The full viewer must cover 0 to 23 without a gap, 24 numbers in all. The online viewer needs
    // only 8, the one number that is ever sent there.
    std::set<int> all;
    for (int i = 0; i <= 23; ++i)
        all.insert(i);
    expectDocuments(BuildData::text("ViewerSceneName"), all);
    expectDocuments(BuildData::text("OnlineViewerSceneName"), {8});
}

TEST_F(PackagedBuild, EveryTaggedModelHasAColliderAndAPoseController) {
    Engine::get().loadSceneNow(BuildData::sceneNames().front());
    int models = 0;
    for (auto& go : Engine::get().allObjects()) {
        if (!go->CompareTag(BuildData::text("ModelTag")))
            continue;
        ++models;
        SCOPED_TRACE(go->name());
        EXPECT_TRUE(go->GetComponent<Collider>());
        auto pose = go->GetComponent<ModelPoseController>();
        ASSERT_TRUE(pose);
        EXPECT_TRUE(pose->Model && pose->HomeAnchor && pose->PresentationAnchor && pose->ModelRenderer);
        EXPECT_EQ(pose->HomeAnchor->parent(), pose->Model->transform()->parent()); // one parent space
        EXPECT_EQ(pose->PresentationAnchor->parent(), pose->Model->transform()->parent());
    }
    // The fixed count keeps the loop from passing without checking anything: if no object carried
    // the tag, each of them would be skipped and no expectation would run.
    EXPECT_EQ(models, 5);
    // Relies on the scene loaded at the top of this test, whose switcher is the one expected in
    // Instance.
    auto switcher = TrackedContentSwitcher::Instance;
    ASSERT_TRUE(switcher);
    ASSERT_TRUE(switcher->CurrentModel);
    for (auto& item : switcher->Items)
        EXPECT_TRUE(item.Content);
}

TEST_F(PackagedBuild, EveryTextTheScriptsReadIsThere) {
    // Only the presence of a key is required; text() throws for a missing one, and an empty text
    // would pass.
    for (const char* k :
         {"ModelTag", "MenuSceneName", "ViewerSceneName", "OnlineViewerSceneName", "ConnectivityAddress",
          "DocumentNameReplace", "DocumentNameReplacement", "DocumentFileSuffix", "PercentSuffix",
          "InfoCommon1", "InfoCommon2", "InfoProductOne"})
        EXPECT_NO_THROW(BuildData::text(k)) << k;
    // Five products with four texts each give 20 keys, from Product0.Title to Product4.Text3.
    for (int p = 0; p < 5; ++p)
        for (const char* n : {"Title", "Text1", "Text2", "Text3"})
            EXPECT_NO_THROW(BuildData::text("Product" + std::to_string(p) + "." + n));
    EXPECT_GT(BuildData::number("ConnectivityTimeoutSeconds"), 0);
    // Stricter than the loader, which accepts timeouts up to 30 seconds: the packaged build has to
    // stay within 10.
    EXPECT_LE(BuildData::number("ConnectivityTimeoutSeconds"), 10);
    for (const auto& s : {BuildData::text("MenuSceneName"), BuildData::text("ViewerSceneName"),
                          BuildData::text("OnlineViewerSceneName")})
        EXPECT_TRUE(BuildData::hasScene(s)) << s;
}

TEST_F(KestovaTest, MalformedScenesAreLoadErrorsWithTheirPlace) {
    // Each scene is well-formed JSON with a single mistake in what it refers to or in a value's
    // type or count, so the expected fragment can come from that mistake alone. The wrong method
    // name is caught while loading, not when the button is first pressed.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Teleporter"}]}]})",
         "unknown component type 'Teleporter'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "ModelPoseController", "fields": {"Speed": 3}}]}]})",
         "unknown field 'Speed'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "ModelPoseController", "fields": {"Model": {"ref": "b"}}}]}]})",
         "unresolved reference 'b'"},
        {R"({"objects": [{"id": "m", "name": "A", "components": [{"type": "MenuController"},
            {"type": "UIButton", "fields": {"onClick": [{"target": {"ref": "m"}, "component": "MenuController", "method": "Fly"}]}}]}]})",
         "unknown method 'Fly' of 'MenuController'"},
        {R"({"objects": [{"name": "A", "tag": "Nonsense"}]})", "unknown tag 'Nonsense'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "ModelPoseController", "fields": {"Ready": 1}}]}]})",
         "expected true or false"},
        {R"({"objects": [{"name": "A", "components": [{"type": "DocumentViewerController", "fields": {"Documents": [null]}}]}]})",
         "is empty"},
        {R"({"objects": [{"name": "A", "components": [{"type": "MenuController", "fields": {"SectionTweens": []}}]}]})",
         "expected 5 entries"},
        {R"({"objects": [{"id": "x", "name": "A"}, {"id": "x", "name": "B"}]})", "duplicate id 'x'"},
    };
    for (auto [json, message] : cases) {
        try {
            SceneLoader::instantiateSource("Broken", json);
            // Without this line a scene that loads despite its mistake would pass unnoticed.
            ADD_FAILURE() << "loaded: " << json;
        } catch (const BuildDataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(message), std::string::npos) << what;
            // Naming the mistake is not enough; the message must also say which scene it is in.
            EXPECT_NE(what.find("scene 'Broken'"), std::string::npos) << what;
        }
    }
}
