#pragma once

#include "engine/MonoBehaviour.h"

#include <unordered_map>
#include <vector>

// Keeps inactive, ready-made copies of effect prefabs and hands them out in turn, so that an
// effect is shown by activating a copy instead of creating one. One pool per scene publishes
// itself as Instance; the class-wide operations act on it. Copies end their lives by
// deactivating themselves (their lifetime watchers deactivate, their light faders never destroy),
// and so return to the pool.
class EffectObjectPool : public engine::MonoBehaviour {
    ENGINE_CLASS(EffectObjectPool)

    std::vector<engine::Ref<engine::GameObject>> PrefabsToWarm;
    std::vector<int> WarmCounts;
    bool HidePooledCopies = false;
    bool ParentCopiesToPool = true;
    bool SkipActiveCopies = false;
    bool GrowWhenExhausted = false;
    bool WarmUpComplete = false;
    // Keyed by the prefab's instance id.
    std::unordered_map<int, std::vector<engine::Ref<engine::GameObject>>> CopiesByPrefab;
    std::unordered_map<int, int> CursorByPrefab;

    static engine::Ref<EffectObjectPool> Instance;

    // The next copy of prefab (activated when activate is set), or none with a log line: no pool,
    // no prefab, a prefab never warmed or without copies, or (when skipping) every copy in use.
    static engine::Ref<engine::GameObject> TakeCopy(const engine::Ref<engine::GameObject>& prefab,
                                                    bool activate);
    static void WarmPrefab(const engine::Ref<engine::GameObject>& prefab, int count);
    static void ReleasePrefab(const engine::Ref<engine::GameObject>& prefab);
    static bool WarmUpDone();
    static void AdvanceCursor(int id);

    // Registers the prefab if needed and adds count new inactive copies.
    void CreateCopies(const engine::Ref<engine::GameObject>& prefab, int count);
    // Destroys every copy of the prefab and forgets it.
    void DestroyCopies(const engine::Ref<engine::GameObject>& prefab);

    void Awake() override;
    void Start() override;

private:
    // The pool, or none after an error line naming what was asked for.
    static engine::Ref<EffectObjectPool> poolFor(const engine::Ref<engine::GameObject>& prefab);
    std::string idText(const std::string& lead, const engine::Ref<engine::GameObject>& prefab, int id) const;
};
