// Message order, activation cascades, destruction, copies and the missing-reference error.
#include "Recorder.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Each test starts from a reset engine and an empty journal. The journal is a static list that
// outlives the tests, so it is cleared here by hand, and only after the reset, so that nothing
// written during the reset can show up in a test's expectations.
class Objects : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::get().reset();
        Recorder::journal().clear();
    }
    // Objects a test leaves behind are dropped here, before the next fixture is set up.
    void TearDown() override { Engine::get().reset(); }
    std::vector<std::string>& journal() { return Recorder::journal(); }
    // The parent is set before the component is added because AddComponent sends Awake and
    // OnEnable at once when the object is active; the recorder thus wakes in its final place.
    // Without a parent the object stays a root. The result is the component, so tests reach the
    // object through gameObject().
    Ref<Recorder> recorder(const std::string& name, const Ref<GameObject>& parent = {}) {
        auto go = GameObject::Create(name);
        if (parent)
            go->transform()->setParent(parent->transform());
        return go->AddComponent<Recorder>();
    }
};

using Journal = std::vector<std::string>;

} // namespace

// Awake and OnEnable are sent inside AddComponent, before any tick. Start waits for the first tick
// and precedes that tick's Update; the second tick adds only an Update.
TEST_F(Objects, MessagesArriveInEngineOrder) {
    recorder("a");
    EXPECT_EQ(journal(), (Journal{"a.Awake", "a.OnEnable"}));
    Engine::get().tick(0.1f);
    Engine::get().tick(0.1f);
    EXPECT_EQ(journal(), (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

// "late" is created first, so creation order alone would put it first. The order -100 of
// EarlyRecorder turns that round, and it does so phase by phase: both Starts come before either
// Update.
TEST_F(Objects, ExecutionOrderSortsPhasesAcrossObjects) {
    recorder("late");
    GameObject::Create("early")->AddComponent<EarlyRecorder>();
    // Awake and OnEnable were sent as each component was added, so they follow creation order and
    // are left out of the comparison.
    journal().clear();
    Engine::get().tick(0.1f);
    EXPECT_EQ(journal(), (Journal{"early.Start", "late.Start", "early.Update", "late.Update"}));
}

// Three objects take part: p, its active child c, and its child h, which is switched off by itself
// before it gets a recorder.
TEST_F(Objects, SetActiveCascadesToChildrenAndStopsTheirCoroutines) {
    auto parent = recorder("p");
    auto child = recorder("c", parent->gameObject());
    auto hiddenGo = GameObject::Create("h");
    hiddenGo->transform()->setParent(parent->transform());
    hiddenGo->SetActive(false);
    auto hiddenChild = hiddenGo->AddComponent<Recorder>(); // no Awake while inactive
    Engine::get().tick(0.1f);
    child->StartCoroutine("Ticker");
    journal().clear();

    parent->gameObject()->SetActive(false);
    // The parent hears first, then the child. h is missing because it was never enabled. c keeps
    // its own active flag and is inactive only through its parent, which the two checks below tell
    // apart.
    EXPECT_EQ(journal(), (Journal{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_EQ(child->runningCoroutineCount(), 0u);

    journal().clear();
    parent->gameObject()->SetActive(true);
    // c returns with its parent because its own flag stayed true; h stays silent because its own
    // flag is still false.
    EXPECT_EQ(journal(), (Journal{"p.OnEnable", "c.OnEnable"}));
    Engine::get().tick(0.1f);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "c.tick"), 0); // not restarted

    // An object never active before gets Awake on its first activation, then Start next frame.
    journal().clear();
    hiddenChild->gameObject()->SetActive(true);
    EXPECT_EQ(journal(), (Journal{"h.Awake", "h.OnEnable"}));
}

// Counterpart of the deactivation test: switching off the component stops its Update but leaves
// Ticker running, whereas deactivating the object ends it.
TEST_F(Objects, DisablingAComponentKeepsItsCoroutines) {
    auto r = recorder("r");
    Engine::get().tick(0.1f);
    r->StartCoroutine("Ticker");
    r->setEnabled(false);
    journal().clear();
    Engine::get().tick(0.1f);
    // The lone tick shows both halves of the rule: the coroutine went on, and no "r.Update" was
    // written.
    EXPECT_EQ(journal(), (Journal{"r.tick"}));
    r->StopCoroutine("Ticker");
    journal().clear();
    Engine::get().tick(0.1f);
    EXPECT_TRUE(journal().empty());
}

TEST_F(Objects, WaitForSecondsUsesScaledTimeAndAtLeastOneFrame) {
    auto r = recorder("r");
    Engine::get().tick(0.1f);
    Time::setTimeScale(0.5f);
    r->StartCoroutine("Waiter");
    int frames = 0;
    // The limit of 100 frames keeps a wait that never ends from hanging the run; the count below
    // would then fail instead.
    while (std::find(journal().begin(), journal().end(), "r.waited") == journal().end() && frames < 100) {
        Engine::get().tick(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 10); // 0.5 s of game time at 0.05 s per frame
}

TEST_F(Objects, DestroyHappensAtTheEndOfTheFrame) {
    auto r = recorder("r");
    auto child = recorder("c", r->gameObject());
    Ref<GameObject> go = r->gameObject();
    Engine::get().tick(0.1f);
    journal().clear();
    // Destroy only schedules the removal. The next tick still updates both objects and removes
    // them after that.
    Object::Destroy(go);
    EXPECT_TRUE(go); // still there until the frame ends
    Engine::get().tick(0.1f);
    EXPECT_FALSE(go);
    // The child goes with its parent although only the parent was passed to Destroy. References
    // held by the test turn false by themselves.
    EXPECT_FALSE(child);
    EXPECT_TRUE(go == nullptr);
    // The whole tree gets OnDisable before the first OnDestroy, parent before child in both
    // rounds.
    EXPECT_EQ(journal(),
              (Journal{"r.Update", "c.Update", "r.OnDisable", "c.OnDisable", "r.OnDestroy", "c.OnDestroy"}));
    // A reference to a destroyed object compares equal to null, yet using it raises an exception
    // that can be caught.
    EXPECT_THROW(go->SetActive(true), MissingReferenceException);
}

TEST_F(Objects, MissingReferenceEndsOnlyTheCurrentMessage) {
    auto bad = recorder("bad");
    bad->ThrowInUpdate = true;
    auto good = recorder("good");
    // "bad" already throws in this tick. The capture is opened afterwards, so just the second
    // tick's exception is counted below.
    Engine::get().tick(0.1f);
    LogCapture log;
    journal().clear();
    Engine::get().tick(0.1f);
    // The exception cuts short the Update of "bad" alone; "good", next in line, still gets its own
    // in the same frame.
    EXPECT_EQ(journal(), (Journal{"bad.Update", "good.Update"}));
    ASSERT_EQ(log.count(LogType::Exception), 1u);
    EXPECT_EQ(log.entries()[0].contextName, "bad");
    EXPECT_NE(log.entries()[0].message.find("MissingReferenceException"), std::string::npos);
}

TEST_F(Objects, InstantiateRemapsReferencesInsideTheCopy) {
    auto root = recorder("root");
    auto child = recorder("child", root->gameObject());
    auto outside = GameObject::Create("outside");
    // Three kinds of reference are set up: to an object inside the copied tree, to a component
    // inside it, and to an object outside it. The first two must lead into the copy, while the
    // third must still lead to the original "outside".
    root->Other = child->gameObject();
    root->Peer = child;
    child->Other = outside;
    child->Count = 7;
    root->transform()->setPosition({1, 2, 3});
    // The inactive flag is copied too, so the child's copy gets no Awake and the journal below
    // holds messages of the copied root only.
    child->gameObject()->SetActive(false);
    journal().clear();

    Ref<GameObject> copy = Object::Instantiate(root->gameObject());
    EXPECT_EQ(copy->name(), "root(Clone)");
    auto copyRoot = copy->GetComponent<Recorder>();
    auto copyChild = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copyRoot->Other, copyChild);
    EXPECT_EQ(copyRoot->Peer, copyChild->GetComponent<Recorder>());
    EXPECT_EQ(copyChild->GetComponent<Recorder>()->Other, outside);
    EXPECT_EQ(copyChild->GetComponent<Recorder>()->Count, 7);
    EXPECT_FALSE(copyChild->activeSelf());
    EXPECT_TRUE(copy->transform()->position() == Vector3(1, 2, 3));
    EXPECT_EQ(journal(), (Journal{"root(Clone).Awake", "root(Clone).OnEnable"}));
}

namespace {
// A script that needs a renderer beside it.
class NeedsRenderer : public MonoBehaviour {
    ENGINE_CLASS(NeedsRenderer)
    bool sawRenderer = false;
    // Awake runs during AddComponent, so the flag becomes true only if the renderer was attached
    // before this script woke.
    void Awake() override { sawRenderer = static_cast<bool>(GetComponent<Renderer>()); }
};
// The requireComponent entry is what makes AddComponent bring a Renderer along; the class itself
// never adds one.
const ClassInfo& NeedsRenderer::Class() {
    static const ClassInfo info = ClassBuilder<NeedsRenderer>("NeedsRenderer")
                                      .base<MonoBehaviour>()
                                      .requireComponent<Renderer>()
                                      .build();
    return info;
}
} // namespace

TEST_F(Objects, AddComponentAddsRequiredComponentFirst) {
    auto go = GameObject::Create("g");
    auto c = go->AddComponent<NeedsRenderer>();
    EXPECT_TRUE(c->sawRenderer);
    EXPECT_EQ(go->GetComponents<Renderer>().size(), 1u);
    go->AddComponent<NeedsRenderer>(); // the renderer is there already
    EXPECT_EQ(go->GetComponents<Renderer>().size(), 1u);
}

TEST_F(Objects, MouseDownReachesTheScriptsOfTheObjectUnderThePointer) {
    auto cam = GameObject::Create("cam");
    cam->setTag("MainCamera");
    // The camera looks along +z from here, straight at "target" in the origin. "other" is moved 5
    // units up, off the line through the screen centre.
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto r = recorder("target");
    r->gameObject()->AddComponent<SphereCollider>();
    auto other = recorder("other");
    other->transform()->setPosition({0, 5, 0});
    other->gameObject()->AddComponent<SphereCollider>();
    Engine::get().tick(0.1f);
    journal().clear();
    Input::SimulateMousePosition({512, 384}); // the screen centre
    Input::SimulateMouseButton(0, true);
    Input::SimulateKey(KeyCode::LeftArrow, true);
    // The simulated press takes effect in this tick, which also sends OnMouseDown. Once it is
    // over, the "down" state is gone, while the held state lasts until the release is simulated
    // and ticked.
    Engine::get().tick(0.1f);
    EXPECT_TRUE(std::find(journal().begin(), journal().end(), "target.MouseDown") != journal().end());
    EXPECT_TRUE(std::find(journal().begin(), journal().end(), "other.MouseDown") == journal().end());
    EXPECT_FALSE(Input::GetMouseButtonDown(0)); // only during its frame
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    Input::SimulateMouseButton(0, false);
    Engine::get().tick(0.1f);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(Objects, ComponentLookupInChildrenRespectsActivity) {
    auto root = GameObject::Create("root");
    auto a = GameObject::Create("a");
    a->transform()->setParent(root->transform());
    a->AddComponent<Renderer>();
    a->SetActive(false);
    auto b = GameObject::Create("b");
    b->transform()->setParent(root->transform());
    b->AddComponent<Renderer>();
    // By default only the renderer of b counts, since a is inactive; passing true brings in both.
    // The single lookup below skips a in the same way, although a was attached first.
    EXPECT_EQ(root->GetComponentsInChildren<Renderer>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Renderer>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Renderer>()->gameObject(), b);
}

TEST_F(Objects, SendMessageCallsByNameWithAnArgument) {
    auto r = recorder("r");
    journal().clear();
    r->gameObject()->SendMessage("Poke");
    r->gameObject()->SendMessage("Add", 3);
    // Add writes nothing to the journal, so its call shows only in Count, which goes from 0 to 3.
    EXPECT_EQ(journal(), (Journal{"r.Poke"}));
    EXPECT_EQ(r->Count, 3);
    LogCapture log;
    r->gameObject()->SendMessage("Nothing");
    EXPECT_EQ(log.count(LogType::Error), 1u);
    // With this option a name that nobody answers is not an error, so the count stays at 1.
    r->gameObject()->SendMessage("Nothing", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(log.count(LogType::Error), 1u);
}

TEST_F(Objects, ReparentingKeepsTheWorldPose) {
    auto p = GameObject::Create("p");
    p->transform()->setPosition({10, 0, 0});
    p->transform()->setEulerAngles({0, 90, 0});
    p->transform()->setLocalScale({2, 2, 2});
    auto c = GameObject::Create("c");
    c->transform()->setPosition({10, 0, 5});
    c->transform()->setEulerAngles({0, 45, 0});
    // World position and rotation stay, so the local values must change. The scale becomes 1 / 2 =
    // 0.5. The offset (0,0,5) turned back by 90 degrees is (-5,0,0), and halved it gives the local
    // x of -2.5.
    c->transform()->setParent(p->transform());
    EXPECT_TRUE(c->transform()->position() == Vector3(10, 0, 5));
    EXPECT_EQ(c->transform()->rotation(), Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(c->transform()->localScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(c->transform()->localPosition().x, -2.5f, 1e-4f); // (0,0,5) turned back by 90 about y, halved
}

TEST_F(Objects, TransformOperations) {
    auto go = GameObject::Create("g");
    auto t = go->transform();
    t->Rotate({0, 90, 0}, Space::Self);
    t->Translate({0, 0, 1}); // self space: along the turned forward, world +x
    EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
    t->setPosition({1, 0, 0});
    // A positive turn about y takes +z to +x and +x to -z, so (1,0,0) ends at (0,0,-1).
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    EXPECT_NEAR(t->position().z, -1.0f, 1e-5f);
    t->setUp({0, -1, 0});
    EXPECT_NEAR(t->up().y, -1.0f, 1e-5f);
    t->setUp({0, 1, 0});
    EXPECT_EQ(t->rotation(), Quaternion::identity()); // from the world up, whatever came before
}
