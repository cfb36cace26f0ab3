// The effect object pool: the order copies are handed out in, skipping and growth, its log
// lines, and copies that return to it when their watcher deactivates them.
#include "EffectsFixture.h"

#include "EmissionStopTimer.h"
#include "LightFader.h"
#include "ParticleLifetimeWatcher.h"

#include "engine/Light.h"

using namespace engine;

namespace {

// The pool object is built inactive and woken later, by warm() or by the test itself, so a test
// can set the pool's fields or ask for a copy before any pool exists.
class EffectPool : public EffectsTest {
protected:
    void SetUp() override {
        // The base SetUp resets the engine, so it has to run before the prefab and the pool are
        // made.
        EffectsTest::SetUp();
        prefab = make("Spark");
        prefab->SetActive(false);
        // One-shot emission with the fixture's defaults: 0.5 s is 16 ticks of 1/32 s, one particle
        // a tick, and a particle lives 8 ticks.
        particles(prefab, false);
        prefab->AddComponent<ParticleLifetimeWatcher>();
        auto flash = make("Flash", prefab);
        flash->AddComponent<Light>();
        // The flag is set on the prefab so that a test can see the pool clear it on the copies,
        // even on a child object.
        flash->AddComponent<LightFader>()->DestroyWhenFaded = true;
        poolObject = make("Pool");
        // Deactivated before the component is added, because the pool publishes itself as soon as
        // it wakes.
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<EffectObjectPool>();
    }
    // The pool with `count` copies of the prefab, warmed at its start.
    void warm(int count, bool skip = false, bool grow = false) {
        // The fields must be filled before the activation below, and the tick after it runs the
        // warm-up. ASSERT_TRUE needs a function returning void; when it fails it leaves warm() and
        // the test body still goes on.
        pool->PrefabsToWarm = {prefab};
        pool->WarmCounts = {count};
        pool->SkipActiveCopies = skip;
        pool->GrowWhenExhausted = grow;
        poolObject->SetActive(true);
        ticks(1);
        ASSERT_TRUE(EffectObjectPool::WarmUpDone());
    }
    // This and cursor() return references into the pool's own maps, so a test that assigns to
    // cursor() moves the real hand-out position, and copies added later show up at the next call.
    std::vector<Ref<GameObject>>& copies() { return pool->CopiesByPrefab[prefab->GetInstanceID()]; }
    int& cursor() { return pool->CursorByPrefab[prefab->GetInstanceID()]; }
    // Turns a copy into its place in the pool's list, the form in which the tests state the
    // expected order. A copy that is not in the list gives -1, which matches no expected place.
    int indexOf(const Ref<GameObject>& copy) {
        for (std::size_t i = 0; i < copies().size(); ++i)
            if (copies()[i] == copy)
                return static_cast<int>(i);
        return -1;
    }
    std::string idText() const { return std::to_string(prefab->GetInstanceID()); }

    Ref<GameObject> prefab, poolObject;
    Ref<EffectObjectPool> pool;
};

} // namespace

TEST_F(EffectPool, CopiesAreMadeInactiveUnderThePoolAndHandedOutInTurn) {
    warm(3);
    ASSERT_EQ(copies().size(), 3u);
    for (auto& c : copies()) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->name(), "Spark(Clone)");
        EXPECT_TRUE(c->transform()->parent() == poolObject->transform());
        // Both settings are changed on the copy: the watcher must deactivate it and the fader must
        // not destroy its object, or the copy could not be used twice. The search passes true
        // because the copies are still inactive.
        EXPECT_TRUE(c->GetComponent<ParticleLifetimeWatcher>()->DeactivateInsteadOfDestroy);
        EXPECT_FALSE(c->GetComponentInChildren<LightFader>(true)->DestroyWhenFaded);
    }
    EXPECT_TRUE(
        prefab->GetComponentInChildren<LightFader>(true)->DestroyWhenFaded); // the prefab is unchanged
    // With false, TakeCopy leaves the active state as it finds it: an inactive copy stays inactive
    // here, and further down an active one stays active.
    auto inactive = EffectObjectPool::TakeCopy(prefab, false);
    EXPECT_EQ(indexOf(inactive), 0);
    EXPECT_FALSE(inactive->activeSelf());
    // The take above moved the cursor to 1, so it is put back for the round to start at copy 0.
    cursor() = 0;
    std::vector<int> order;
    for (int i = 0; i < 4; ++i)
        order.push_back(indexOf(EffectObjectPool::TakeCopy(prefab, true)));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0})); // a copy in use is handed out again
    EXPECT_TRUE(copies()[0]->activeSelf());
    auto quiet = EffectObjectPool::TakeCopy(prefab, false);
    EXPECT_EQ(indexOf(quiet), 1);
    EXPECT_TRUE(quiet->activeSelf()); // still in use from the first round
    // These two takes hand out copies 2 and 0 and bring the cursor from 2 over 0 to 1. A cursor
    // other than 0 is needed below to tell "stays" from "starts again".
    EffectObjectPool::TakeCopy(prefab, false);
    EffectObjectPool::TakeCopy(prefab, false);
    ASSERT_EQ(cursor(), 1);

    // More copies of a known prefab are appended and the cursor stays.
    pool->HidePooledCopies = true;
    // Both settings are changed after the first three copies exist, so they show on the copies
    // appended at places 3 and 4.
    pool->ParentCopiesToPool = false;
    EffectObjectPool::WarmPrefab(prefab, 2);
    ASSERT_EQ(copies().size(), 5u);
    EXPECT_EQ(cursor(), 1);
    EXPECT_EQ(copies()[4]->hideFlags(), 1);
    EXPECT_FALSE(copies()[4]->transform()->parent());
}

TEST_F(EffectPool, SkippingTakesTheNextInactiveCopy) {
    warm(3, true);
    struct Case {
        std::vector<int> active;
        int cursor, taken, cursorAfter;
    };
    // The search starts at the cursor, wraps at the end, and leaves the cursor one past the copy
    // taken. In the first case 0 and 1 are active, so copy 2 is taken and the cursor becomes (2 +
    // 1) % 3 = 0; in the second, copy 2 is active, the search wraps to 0 and the cursor ends at 1.
    const Case cases[] = {{{0, 1}, 0, 2, 0}, {{2}, 2, 0, 1}, {{}, 1, 1, 2}, {{1, 2}, 1, 0, 1}};
    for (const auto& c : cases) {
        // The state of all three copies is set anew, because the take of the previous case left
        // one more of them active.
        for (int i = 0; i < 3; ++i)
            copies()[static_cast<std::size_t>(i)]->SetActive(std::count(c.active.begin(), c.active.end(), i) >
                                                             0);
        cursor() = c.cursor;
        auto copy = EffectObjectPool::TakeCopy(prefab, true);
        EXPECT_EQ(indexOf(copy), c.taken) << "from " << c.cursor;
        EXPECT_EQ(cursor(), c.cursorAfter) << "from " << c.cursor;
        EXPECT_TRUE(copy->activeSelf());
    }
}

TEST_F(EffectPool, EveryCopyInUseGivesAWarningOrOneMoreCopy) {
    for (bool grow : {false, true}) {
        SCOPED_TRACE(grow ? "growing" : "not growing");
        // Called again for each round, so the growing round gets a new engine, prefab and pool
        // instead of the exhausted one.
        SetUp();
        warm(3, true, grow);
        for (auto& c : copies())
            c->SetActive(true);
        cursor() = 1;
        // Capturing starts after the warm-up, so the single entry expected below comes from the
        // take alone.
        LogCapture log;
        auto copy = EffectObjectPool::TakeCopy(prefab, true);
        EXPECT_EQ(cursor(), 1);
        ASSERT_EQ(log.entries().size(), 1u);
        const LogEntry& line = log.entries()[0];
        // The line points at the pool component, while the release warning and the second-instance
        // warning in later tests point at the game object.
        EXPECT_EQ(line.contextId, pool->GetInstanceID());
        if (!grow) {
            EXPECT_FALSE(copy);
            EXPECT_EQ(line.type, LogType::Warning);
            EXPECT_EQ(line.message,
                      BuildData::text("PoolExhaustedLead") + "Spark" + BuildData::text("PoolExhaustedEnd"));
            continue;
        }
        EXPECT_EQ(line.type, LogType::Log);
        EXPECT_EQ(line.message, BuildData::text("PoolGrowLead") + "Spark" + BuildData::text("PoolGrowEnd"));
        // The new copy is appended at place 3 and handed out active, and the cursor is still 1.
        ASSERT_EQ(copies().size(), 4u);
        EXPECT_EQ(copy, copies()[3]);
        EXPECT_TRUE(copy->activeSelf());
        // From cursor 1 the search passes copy 1, which is in use, and finds copy 2 free, so the
        // pool does not grow again.
        copies()[2]->SetActive(false);
        EXPECT_EQ(EffectObjectPool::TakeCopy(prefab, true), copies()[2]); // the old copies come first
    }
}

TEST_F(EffectPool, FaultyRequestsAreLoggedAndAnswerNone) {
    const auto idLine = [&](const char* lead) {
        return BuildData::text(lead) + "Spark" + BuildData::text("PoolIdMiddle") + idText() +
               BuildData::text("PoolIdEnd");
    };
    {
        LogCapture log; // no pool yet: the pool publishes itself when it wakes
        EXPECT_FALSE(EffectObjectPool::TakeCopy(prefab, true));
        EXPECT_FALSE(EffectObjectPool::WarmUpDone());
        EXPECT_TRUE(log.contains(BuildData::text("PoolMissing")));
    }
    poolObject->SetActive(true);
    auto empty = make("Empty");
    EffectObjectPool::WarmPrefab(empty, 0); // registered without copies
    // Three different errors: no prefab given, a prefab the pool does not know, and a known prefab
    // whose list is empty. One of them is logged per request, and the answer is none.
    const std::pair<Ref<GameObject>, std::string> cases[] = {
        {{}, BuildData::text("PoolNoPrefab")},
        {prefab, idLine("PoolNotRegisteredLead")},
        {empty, BuildData::text("PoolNoCopiesLead") + "Empty" + BuildData::text("PoolNoCopiesEnd")}};
    for (const auto& [p, want] : cases) {
        LogCapture log;
        EXPECT_FALSE(EffectObjectPool::TakeCopy(p, true)) << want;
        ASSERT_EQ(log.entries().size(), 1u) << want;
        EXPECT_EQ(log.entries()[0].type, LogType::Error);
        EXPECT_EQ(log.entries()[0].message, want);
    }
    {
        LogCapture log;
        EffectObjectPool::ReleasePrefab(prefab); // not registered: nothing changes
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].type, LogType::Warning);
        EXPECT_EQ(log.entries()[0].message, idLine("PoolReleaseLead"));
        EXPECT_EQ(log.entries()[0].contextId, poolObject->GetInstanceID());
    }
    EffectObjectPool::WarmPrefab(prefab, 2);
    auto inUse = EffectObjectPool::TakeCopy(prefab, true);
    EffectObjectPool::ReleasePrefab(prefab);
    // Destruction shows after a tick, so the reference is checked after this one.
    ticks(1);
    EXPECT_FALSE(inUse); // copies in use go too
    // The map is asked directly, since cursor() has to return a reference and cannot tell that the
    // entry is gone.
    EXPECT_FALSE(pool->CursorByPrefab.contains(prefab->GetInstanceID()));
    LogCapture log;
    EXPECT_FALSE(EffectObjectPool::TakeCopy(prefab, true));
    EXPECT_TRUE(log.contains(idLine("PoolNotRegisteredLead")));
}

TEST_F(EffectPool, CopyReturnsWhenItsWatcherDeactivatesItAndIsReused) {
    warm(2, true);
    auto copy = EffectObjectPool::TakeCopy(prefab, true);
    auto fader = copy->GetComponentInChildren<LightFader>();
    // One-shot: 16 ticks of emission, the last particle dies at tick 24, the watcher sees it at 32.
    EXPECT_EQ(ticksUntil([&] { return !copy->activeSelf(); }), 32);
    EXPECT_TRUE(copy);
    EXPECT_TRUE(fader); // the faded light did not destroy its object
    // Taking copy 0 left the cursor at 1. With copy 1 in use, the search has to wrap round to the
    // copy that came back.
    copies()[1]->SetActive(true);
    auto again = EffectObjectPool::TakeCopy(prefab, true);
    EXPECT_EQ(again, copy);
    EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->isEmitting());
    // The same 32 ticks as the first time: the reused copy starts its emission and its watcher
    // from the beginning.
    EXPECT_EQ(ticksUntil([&] { return !copy->activeSelf(); }), 32);
}

TEST_F(EffectPool, DestroyedCopiesAreSkippedWhenSkippingAndComeBackAsNoneOtherwise) {
    warm(3, true);
    Object::Destroy(copies()[0]);
    ticks(1);
    // The destroyed copy keeps its place in the list, so the next one is still found at 1 and not
    // at 0.
    EXPECT_EQ(indexOf(EffectObjectPool::TakeCopy(prefab, true)), 1);
    pool->SkipActiveCopies = false;
    cursor() = 0;
    LogCapture log;
    // Without skipping, the empty place is handed out as none and the cursor still moves on, so
    // the following request reaches copy 1.
    EXPECT_FALSE(EffectObjectPool::TakeCopy(prefab, true));
    EXPECT_EQ(cursor(), 1);
    EXPECT_EQ(log.count(LogType::Exception), 0u);
}

TEST_F(EffectPool, NewestPoolWinsAndWarmUpStopsAtAPrefabWithoutACount) {
    poolObject->SetActive(true);
    auto second = make("SecondPool")->AddComponent<EffectObjectPool>();
    // The second pool was active when its component was added and has already replaced the first;
    // starting here leaves just the third pool's warning to count.
    LogCapture log;
    auto third = make("ThirdPool");
    third->SetActive(false);
    auto thirdPool = third->AddComponent<EffectObjectPool>();
    auto other = make("Other");
    thirdPool->PrefabsToWarm = {prefab, other};
    // Two prefabs but one count: the first gets its 2 copies, then the missing count raises an
    // exception, so the second is never registered and the warm-up stays unfinished.
    thirdPool->WarmCounts = {2};
    third->SetActive(true);
    EXPECT_EQ(EffectObjectPool::Instance, thirdPool);
    EXPECT_EQ(log.count(LogType::Warning), 1u);
    EXPECT_TRUE(log.contains(BuildData::text("PoolSecondInstance")));
    EXPECT_EQ(log.entries()[0].contextId, third->GetInstanceID());
    ticks(1);
    EXPECT_FALSE(EffectObjectPool::WarmUpDone());
    EXPECT_EQ(log.count(LogType::Exception), 1u);
    EXPECT_EQ(thirdPool->CopiesByPrefab[prefab->GetInstanceID()].size(), 2u);
    EXPECT_FALSE(thirdPool->CopiesByPrefab.contains(other->GetInstanceID()));
    EXPECT_TRUE(second);
}

// Every prefab the packaged pool scene warms comes back to the pool by itself.
TEST_F(EffectsTest, PackagedPoolPrefabsReturnToThePool) {
    BuildData::load(KESTOVA_BUILD_DIR);
    Engine::get().loadSceneNow("EffectPool");
    ticks(1);
    ASSERT_TRUE(EffectObjectPool::WarmUpDone());
    auto pool = EffectObjectPool::Instance;
    ASSERT_FALSE(pool->PrefabsToWarm.empty());
    std::vector<Ref<GameObject>> taken;
    for (auto& prefab : pool->PrefabsToWarm) {
        SCOPED_TRACE(prefab->name());
        ASSERT_TRUE(prefab->GetComponent<ParticleLifetimeWatcher>());
        // A looping system does not stop emitting by itself, so its copy can come back only if a
        // timer with a positive delay ends the emission.
        if (prefab->GetComponent<ParticleSystem>()->loop) {
            ASSERT_TRUE(prefab->GetComponent<EmissionStopTimer>());
            EXPECT_GT(prefab->GetComponent<EmissionStopTimer>()->StopDelay, 0);
        }
        taken.push_back(EffectObjectPool::TakeCopy(prefab, true));
        ASSERT_TRUE(taken.back());
    }
    // Waits at most 960 ticks, which is 30 s. The result is not checked here, because the loop
    // below names the copy that is still active. A destroyed copy ends the wait too and is caught
    // by the ASSERT_TRUE there.
    ticksUntil(
        [&] {
            return std::none_of(taken.begin(), taken.end(), [](auto& c) { return c && c->activeSelf(); });
        },
        32 * 30);
    for (auto& c : taken) {
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->activeSelf()) << c->name();
        EXPECT_TRUE(c->transform()->parent() == pool->transform());
    }
}
