/*
 * Creates inactive copies per prefab ahead of time and hands them out in a ring, with one list of
 * copies and one cursor for each prefab's instance id. The static calls go through poolFor, which
 * finds the scene's pool or logs why there is none, and then work on that pool's maps. Awake must
 * have published Instance before any of them can succeed. Both maps gain and lose an id together,
 * and a cursor stays within its list, or at 0 while the list is empty.
 */
#include "EffectObjectPool.h"

#include "LightFader.h"
#include "ParticleLifetimeWatcher.h"

#include "engine/BuildData.h"
#include "engine/Debug.h"

using namespace engine;

Ref<EffectObjectPool> EffectObjectPool::Instance;

const ClassInfo& EffectObjectPool::Class() {
    static const ClassInfo info = ClassBuilder<EffectObjectPool>("EffectObjectPool")
                                      .base<MonoBehaviour>()
                                      .field("PrefabsToWarm", &EffectObjectPool::PrefabsToWarm)
                                      .field("WarmCounts", &EffectObjectPool::WarmCounts)
                                      .field("HidePooledCopies", &EffectObjectPool::HidePooledCopies)
                                      .field("ParentCopiesToPool", &EffectObjectPool::ParentCopiesToPool)
                                      .field("SkipActiveCopies", &EffectObjectPool::SkipActiveCopies)
                                      .field("GrowWhenExhausted", &EffectObjectPool::GrowWhenExhausted)
                                      .build();
    return info;
}

void EffectObjectPool::Awake() {
    // A second pool only causes a warning; the pool that wakes last becomes Instance.
    if (Instance && Instance.get() != this)
        Debug::LogWarning(BuildData::text("PoolSecondInstance"), gameObject());
    Instance = Ref<EffectObjectPool>(this);
}

void EffectObjectPool::Start() {
    // The flag stays false until the whole list has been worked through. An empty prefab in the
    // list is logged by poolFor and the loop goes on.
    WarmUpComplete = false;
    for (std::size_t i = 0; i < PrefabsToWarm.size(); ++i)
        WarmPrefab(PrefabsToWarm[i], element(WarmCounts, static_cast<long>(i)));
    WarmUpComplete = true;
}

std::string EffectObjectPool::idText(const std::string& lead, const Ref<GameObject>& prefab, int id) const {
    return BuildData::text(lead) + prefab->name() + BuildData::text("PoolIdMiddle") + std::to_string(id) +
           BuildData::text("PoolIdEnd");
}

Ref<EffectObjectPool> EffectObjectPool::poolFor(const Ref<GameObject>& prefab) {
    // The pool is checked first because the error about the prefab is logged with the pool as its
    // context.
    if (!Instance) {
        Debug::LogError(BuildData::text("PoolMissing"));
        return {};
    }
    if (!prefab) {
        Debug::LogError(BuildData::text("PoolNoPrefab"), Instance);
        return {};
    }
    return Instance;
}

void EffectObjectPool::CreateCopies(const Ref<GameObject>& prefab, int count) {
    const int id = prefab->GetInstanceID();
    // A known prefab keeps its copies and its cursor, so warming it again only adds to the list. A
    // count of 0 registers the prefab without any copies.
    if (!CopiesByPrefab.contains(id)) {
        CopiesByPrefab[id] = {};
        CursorByPrefab[id] = 0;
    }
    for (int n = 0; n < count; ++n) {
        auto copy = Object::Instantiate(prefab);
        copy->SetActive(false);
        // A pooled copy has to outlive its effect: the watchers switch it off and the faders leave
        // it alone, where destroying it would leave a dead entry in the list.
        for (auto& w : copy->GetComponentsInChildren<ParticleLifetimeWatcher>(true))
            w->DeactivateInsteadOfDestroy = true;
        for (auto& f : copy->GetComponentsInChildren<LightFader>(true))
            f->DestroyWhenFaded = false;
        CopiesByPrefab[id].push_back(copy);
        if (HidePooledCopies)
            copy->setHideFlags(1);
        if (ParentCopiesToPool)
            copy->transform()->SetParent(transform(), true);
    }
}

void EffectObjectPool::DestroyCopies(const Ref<GameObject>& prefab) {
    const int id = prefab->GetInstanceID();
    auto it = CopiesByPrefab.find(id);
    if (it == CopiesByPrefab.end()) {
        Debug::LogWarning(idText("PoolReleaseLead", prefab, id), gameObject());
        return;
    }
    auto& copies = it->second;
    // Runs from the last copy to the first, so that an erase never shifts those still to be
    // visited: with three copies the order is 2, 1, 0. The local reference keeps hold of the copy
    // after its entry is gone.
    for (auto n = static_cast<long>(copies.size()) - 1; n >= 0; --n) {
        auto copy = copies[static_cast<std::size_t>(n)];
        copies.erase(copies.begin() + n);
        Object::Destroy(copy);
    }
    CopiesByPrefab.erase(id);
    CursorByPrefab.erase(id);
}

Ref<GameObject> EffectObjectPool::TakeCopy(const Ref<GameObject>& prefab, bool activate) {
    auto pool = poolFor(prefab);
    if (!pool)
        return {};
    const int id = prefab->GetInstanceID();
    // The cursor map tells whether the prefab was ever registered; a prefab that was released
    // counts as unregistered again.
    if (!pool->CursorByPrefab.contains(id)) {
        Debug::LogError(pool->idText("PoolNotRegisteredLead", prefab, id), pool);
        return {};
    }
    auto& copies = pool->CopiesByPrefab[id];
    // Has to come before the cursor is used, since index 0 does not exist in an empty list.
    if (copies.empty()) {
        Debug::LogError(
            BuildData::text("PoolNoCopiesLead") + prefab->name() + BuildData::text("PoolNoCopiesEnd"), pool);
        return {};
    }
    const int start = pool->CursorByPrefab[id];
    Ref<GameObject> result;
    if (!pool->SkipActiveCopies) {
        // Without skipping, the copy whose turn it is goes out even if it is still active.
        result = copies[static_cast<std::size_t>(start)];
        AdvanceCursor(id);
    } else {
        // Tries each copy once from the cursor on. With three copies and the cursor at 1 it looks
        // at 1, 2 and 0; the cursor is then back at 1, which means that none was free. The test
        // for a free copy comes before the test for a full round, so a free last copy is still
        // found.
        for (;;) {
            result = copies[static_cast<std::size_t>(pool->CursorByPrefab[id])];
            AdvanceCursor(id);
            if (result && !result->activeSelf())
                break;
            if (pool->CursorByPrefab[id] != start)
                continue;
            if (!pool->GrowWhenExhausted) {
                Debug::LogWarning(BuildData::text("PoolExhaustedLead") + prefab->name() +
                                      BuildData::text("PoolExhaustedEnd"),
                                  pool);
                return {};
            }
            Debug::Log(BuildData::text("PoolGrowLead") + prefab->name() + BuildData::text("PoolGrowEnd"),
                       pool);
            WarmPrefab(prefab, 1);
            // The new copy was added at the end of the list, so it is taken from there. The cursor
            // stays at the start position, and the next search begins with the older copies.
            result = pool->CopiesByPrefab[id].back();
            break;
        }
    }
    if (activate && result)
        result->SetActive(true);
    return result;
}

void EffectObjectPool::WarmPrefab(const Ref<GameObject>& prefab, int count) {
    if (auto pool = poolFor(prefab))
        pool->CreateCopies(prefab, count);
}

void EffectObjectPool::ReleasePrefab(const Ref<GameObject>& prefab) {
    if (auto pool = poolFor(prefab))
        pool->DestroyCopies(prefab);
}

bool EffectObjectPool::WarmUpDone() {
    return Instance && Instance->WarmUpComplete;
}

// With three copies the cursor goes 0, 1, 2 and back to 0. Needs a live Instance, which it uses
// unchecked.
void EffectObjectPool::AdvanceCursor(int id) {
    auto& cursor = Instance->CursorByPrefab[id];
    if (++cursor >= static_cast<int>(Instance->CopiesByPrefab[id].size()))
        cursor = 0;
}
