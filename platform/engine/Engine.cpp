/*
 * Runs a scene of game objects frame by frame and manages the life of those objects. tick applies
 * a requested scene load, advances the clocks, runs the script passes and ends with the queued
 * destructions. objects_ keeps the scene's game objects alive, while behaviours_ lists their
 * MonoBehaviours by execution order for the passes. Trees enter through adopt or loadSceneNow,
 * which register them before waking them, and leave through destroyNow. Script messages go through
 * invoke and coroutines through resumeCoroutine, so a std::exception ends one message and not the
 * frame.
 */
#include "engine/Engine.h"

#include "engine/BuildData.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GUI.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {

// Called by Engine's constructor while get() is still initialising its static, so it must work
// through e; calling get() there would re-enter that initialisation.
void registerEngineResetHooks(Engine& e);

namespace {

// A live component of c's object whose class (or a base of it) requires a component of c's kind
// that only c provides there; such a c cannot be removed.
const Component* dependentOn(const Component& c) {
    auto go = c.gameObject();
    if (!go)
        return nullptr;
    const auto all = go->GetComponents<Component>();
    // If an object has two components of the required kind, either may be removed, because the
    // other still meets the requirement.
    const auto providedByAnother = [&](const ClassInfo& kind) {
        return std::any_of(all.begin(), all.end(), [&](const Ref<Component>& x) {
            return x.get() != &c && x->classInfo().isA(kind);
        });
    };
    for (const auto& other : all) {
        if (other.get() == &c)
            continue;
        // Requirements declared on a base class bind its derived classes too, hence the walk up
        // the base chain.
        for (const ClassInfo* k = &other->classInfo(); k; k = k->base)
            for (const ClassInfo* req : k->required)
                if (c.classInfo().isA(*req) && !providedByAnother(*req))
                    return other.get();
    }
    return nullptr;
}

} // namespace

Engine& Engine::get() {
    static Engine engine;
    return engine;
}

Engine::Engine() {
    registerEngineResetHooks(*this);
}

void Engine::addResetHook(std::function<void()> hook) {
    resetHooks_.push_back(std::move(hook));
}

void Engine::reset() {
    // Comes first because it sends OnDisable and OnDestroy, whose code may queue destructions,
    // input or a scene load; the clears below discard those as well.
    unloadScene();
    pendingDestroy_.clear();
    pendingInput_.clear();
    pendingScene_.reset();
    sceneName_.clear();
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    Input::reset();
    for (auto& h : resetHooks_)
        h();
}

void Engine::queueInput(std::function<void()> event) {
    pendingInput_.push_back(std::move(event));
}

// ---- frame ----------------------------------------------------------------------------------------

void Engine::tick(float dt) {
    if (pendingScene_) {
        const std::string name = *pendingScene_;
        // Cleared before loading, so that a scene requested from an Awake in the new scene is kept
        // for the next tick.
        pendingScene_.reset();
        loadSceneNow(name);
    }
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    // With dt 0.02 and a scale of 0.5 the scaled clock moves by 0.01. At scale 0 it stands still
    // while unscaledTime_ goes on, so a WaitForSeconds that isn't over yet keeps waiting.
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += dt;
    Input::beginFrame();

    // Ahead of the updates, so Start precedes a behaviour's first Update. A behaviour created
    // later in this frame has started_ false and waits for the next tick for both.
    runStarts();
    // Taken out before running, so an event that queues another one leaves it for the next frame
    // instead of changing the list being walked.
    auto input = std::move(pendingInput_);
    pendingInput_.clear();
    for (auto& e : input)
        invoke(nullptr, e);
    mouseDown();
    runUpdates();
    ParticleSystem::simulateAll(deltaTime_);
    runCoroutines();
    GUI::beginPass();
    runGUI();
    GUI::endPass();

    // OnDestroy may queue more objects; they are handled in further batches within the same frame.
    // An object queued twice is destroyed once, as destroyNow ignores dead ones.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& o : batch)
            destroyNow(o.get());
    }
    Input::endFrame();
}

void Engine::runStarts() {
    // Scripts may create or destroy behaviours during the pass, which changes behaviours_, so a
    // copy is walked. Its Refs give null for those destroyed meanwhile. The other passes do the
    // same.
    const auto snapshot = behaviours_;
    for (const auto& r : snapshot) {
        MonoBehaviour* b = r.get();
        if (!b || b->started_ || !b->awoken_ || !b->isActiveAndEnabled())
            continue;
        // Set before the call, so a Start that throws isn't run again in the next frame.
        b->started_ = true;
        invoke(b, [b] { b->Start(); });
    }
}

void Engine::runUpdates() {
    const auto snapshot = behaviours_;
    for (const auto& r : snapshot) {
        MonoBehaviour* b = r.get();
        if (b && b->started_ && b->isActiveAndEnabled())
            invoke(b, [b] { b->Update(); });
    }
}

void Engine::runCoroutines() {
    const auto snapshot = behaviours_;
    for (const auto& r : snapshot) {
        MonoBehaviour* b = r.get();
        // There is no enabled check: disabling a behaviour leaves its coroutines running, whereas
        // deactivating its object stops them in deactivate().
        if (!b || b->coroutines_.empty())
            continue;
        // A routine may start or stop others while it runs. The copy keeps the loop valid and
        // holds each Running alive until its turn is over.
        const auto routines = b->coroutines_;
        for (const auto& c : routines) {
            // An earlier routine may have ended the owner, and b must not be used after that.
            if (!r.get())
                break;
            if (!c->stopped && c->routine.ready(frameCount_, time_))
                resumeCoroutine(*b, c);
        }
    }
}

void Engine::resumeCoroutine(MonoBehaviour& b, const std::shared_ptr<MonoBehaviour::Running>& c) {
    c->running = true;
    bool failed = false;
    try {
        c->routine.resume();
    } catch (const std::exception& e) {
        failed = true;
        Debug::LogException(e, &b);
    }
    c->running = false;
    // Removal waits until control is back from the coroutine, because destroying a frame that is
    // still executing is undefined. A stop requested from inside the routine therefore takes
    // effect here.
    if (failed || c->stopped || c->routine.done())
        std::erase_if(b.coroutines_, [&](const auto& x) { return x == c; });
}

void Engine::runGUI() {
    const auto snapshot = behaviours_;
    for (const auto& r : snapshot) {
        MonoBehaviour* b = r.get();
        if (b && b->started_ && b->isActiveAndEnabled())
            invoke(b, [b] { b->OnGUI(); });
    }
}

void Engine::mouseDown() {
    if (!Input::GetMouseButtonDown(0))
        return;
    auto cam = Camera::main();
    if (!cam)
        return;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit))
        return;
    auto go = hit.collider->gameObject();
    // The click goes to the enabled behaviours of the hit object. Each is checked right before its
    // call, since an earlier handler may have disabled or destroyed it.
    for (auto& b : go->GetComponents<MonoBehaviour>())
        if (b && b->isActiveAndEnabled())
            invoke(b.get(), [&] { b->OnMouseDown(); });
}

// ---- objects --------------------------------------------------------------------------------------

std::vector<MonoBehaviour*> Engine::behavioursIn(GameObject& root, bool activeOnly) const {
    std::vector<MonoBehaviour*> out;
    root.visit(!activeOnly, [&](const GameObject& g) {
        for (auto& c : g.components_)
            if (auto* b = dynamic_cast<MonoBehaviour*>(c.get()); b && b->isAlive())
                out.push_back(b);
        return true;
    });
    // Stable, so equal orders keep the visit order: A, B, C with orders 0, -10, 0 become B, A, C.
    std::stable_sort(out.begin(), out.end(), [](MonoBehaviour* a, MonoBehaviour* b) {
        return a->classInfo().executionOrder < b->classInfo().executionOrder;
    });
    return out;
}

void Engine::registerTree(GameObject& go) {
    // Registering twice is harmless: inScene_ guards the object and a nonzero serial_ guards each
    // behaviour. addComponent relies on this to pick up only what is new.
    if (!go.inScene_) {
        go.inScene_ = true;
        objects_.push_back(std::static_pointer_cast<GameObject>(go.shared_from_this()));
    }
    for (auto& c : go.components_)
        if (auto* b = dynamic_cast<MonoBehaviour*>(c.get()); b && b->serial_ == 0) {
            b->serial_ = ++serial_;
            const int order = b->classInfo().executionOrder;
            // Inserts after equal orders, so creation order decides among them. With orders -10,
            // 0, 0 in the list, a new 0 goes last and a new -5 goes second.
            auto pos = std::upper_bound(behaviours_.begin(), behaviours_.end(), order,
                                        [](int o, const Ref<MonoBehaviour>& x) {
                                            auto* p = x.get();
                                            return p && o < p->classInfo().executionOrder;
                                        });
            behaviours_.insert(pos, Ref<MonoBehaviour>(b));
        }
    if (auto t = go.transform_.get())
        for (const auto& child : t->children())
            if (auto c = child.get())
                registerTree(*c->gameObject());
}

void Engine::adopt(const std::shared_ptr<GameObject>& root) {
    // The whole tree is registered before its first Awake, because that code may switch other
    // objects in it, and setActive sends no messages while inScene_ is false.
    registerTree(*root);
    if (root->activeInHierarchy())
        activate(*root);
}

void Engine::activate(GameObject& root) {
    ParticleSystem::objectActivated(root);
    wake(behavioursIn(root, true));
}

void Engine::wake(const std::vector<MonoBehaviour*>& behaviours) {
    for (MonoBehaviour* b : behaviours) {
        Ref<MonoBehaviour> keep(b);
        // Messages sent earlier in this loop may have destroyed b or deactivated its object. In
        // the latter case Awake stays pending until the next activation.
        if (!keep || !b->gameObject()->activeInHierarchy())
            continue;
        if (!b->awoken_) {
            // Set before the call, so an Awake that switches its own object off and on again isn't
            // entered twice.
            b->awoken_ = true;
            invoke(b, [b] { b->Awake(); });
        }
        // Checked afresh because Awake may have changed all of this. enableNotified_ pairs the
        // messages: no second OnEnable without an OnDisable between them.
        if (keep && b->enabled() && !b->enableNotified_ && b->gameObject()->activeInHierarchy()) {
            b->enableNotified_ = true;
            invoke(b, [b] { b->OnEnable(); });
        }
    }
}

void Engine::deactivate(GameObject& root) {
    // Inactive objects are included because setActive has already cleared activeSelf_, and an
    // active-only visit would miss this tree. Behaviours that were off before get no OnDisable, as
    // their enableNotified_ is false.
    for (MonoBehaviour* b : behavioursIn(root, false)) {
        Ref<MonoBehaviour> keep(b);
        if (!keep)
            continue;
        b->StopAllCoroutines();
        if (b->enableNotified_) {
            b->enableNotified_ = false;
            invoke(b, [b] { b->OnDisable(); });
        }
    }
    ParticleSystem::objectDeactivated(root);
}

void Engine::setActive(GameObject& go, bool value) {
    if (go.activeSelf_ == value)
        return;
    const bool before = go.activeInHierarchy();
    go.activeSelf_ = value;
    const bool after = go.activeInHierarchy();
    // What counts is the change in the hierarchy: switching on a child under an inactive parent
    // alters only its flag, and its messages follow when the parent is activated.
    if (!go.inScene_ || before == after)
        return;
    if (after)
        activate(go);
    else
        deactivate(go);
}

void Engine::enabledChanged(MonoBehaviour& b) {
    auto go = b.gameObject().get();
    // Before Awake nothing is sent; wake() reads enabled() later and sends OnEnable then.
    if (!go || !go->inScene_ || !b.awoken_ || !go->activeInHierarchy())
        return;
    if (b.enabled() && !b.enableNotified_) {
        b.enableNotified_ = true;
        invoke(&b, [&] { b.OnEnable(); });
    } else if (!b.enabled() && b.enableNotified_) {
        b.enableNotified_ = false;
        invoke(&b, [&] { b.OnDisable(); });
    }
}

Ref<Component> Engine::addComponent(GameObject& go, const ClassInfo& type) {
    if (!type.create)
        throw EngineException("ArgumentException",
                              "Cannot add a component of abstract type '" + type.name + "'.");
    // Requirements are attached and woken before the component that needs them. They must not form
    // a cycle, which would recurse without end, and an abstract one must already be present or the
    // nested call throws.
    for (const ClassInfo* req : type.required)
        if (!go.GetComponent(*req))
            addComponent(go, *req);
    Ref<Component> c = go.attach(type.create());
    if (go.inScene_) {
        registerTree(go);
        // The object is already active, so activate() won't run for it and a new particle system
        // has to be started here.
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get());
            ps && go.activeInHierarchy() && ps->playOnAwake)
            ps->Play(false);
        if (auto* b = dynamic_cast<MonoBehaviour*>(c.get()))
            wake({b});
    }
    return c;
}

void Engine::destroyLater(const Ref<Object>& obj) {
    // Only queued: the object stays alive for the rest of the frame, until the end of tick.
    if (obj)
        pendingDestroy_.push_back(obj);
}

void Engine::destroyNow(Object* obj) {
    if (!obj || !obj->isAlive())
        return;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        destroyGameObject(*go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        destroyComponent(*c);
}

void Engine::destroyGameObject(GameObject& go) {
    // The sweep of objects_ below may release the last other reference while go is still in use.
    auto keep = std::static_pointer_cast<GameObject>(go.shared_from_this());
    if (go.inScene_ && go.activeInHierarchy())
        deactivate(go);
    std::vector<std::shared_ptr<GameObject>> tree;
    go.visit(true, [&](const GameObject& g) {
        tree.push_back(std::static_pointer_cast<GameObject>(const_cast<GameObject&>(g).shared_from_this()));
        return true;
    });
    for (auto& g : tree)
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) {
                b->StopAllCoroutines();
                // Behaviours that never woke get no OnDestroy.
                if (b->awoken_ && b->isAlive())
                    invoke(b, [b] { b->OnDestroy(); });
            }
    // Detached after the messages, so OnDestroy code still finds the object under its parent.
    if (auto t = go.transform_.get())
        t->SetParent(nullptr, false);
    // Marked only after the whole tree has had its messages, so handlers can still reach each
    // other's objects. The sweeps below go by these marks and must come last.
    for (auto& g : tree) {
        for (auto& c : g->components_)
            c->destroyed_ = true;
        g->destroyed_ = true;
        g->inScene_ = false;
    }
    std::erase_if(objects_, [](const auto& o) { return !o->isAlive(); });
    std::erase_if(behaviours_, [](const auto& b) { return !b; });
}

void Engine::destroyComponent(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Debug::LogError(
            "Destroying the transform component is not permitted; destroy the game object instead.");
        return;
    }
    // Checked before any message is sent, so a refused removal leaves the component as it was.
    if (const Component* dependent = dependentOn(c)) {
        Debug::LogError("Can't remove " + c.className() + " because " + dependent->className() +
                            " depends on it",
                        Ref<Object>(&c));
        return;
    }
    // Keeps c alive past its removal from the object's component list, which may hold the last
    // reference.
    auto keep = c.shared_from_this();
    if (auto* b = dynamic_cast<MonoBehaviour*>(&c)) {
        b->StopAllCoroutines();
        if (b->enableNotified_) {
            b->enableNotified_ = false;
            invoke(b, [b] { b->OnDisable(); });
        }
        if (b->awoken_)
            invoke(b, [b] { b->OnDestroy(); });
    }
    c.destroyed_ = true;
    if (auto go = c.gameObject().get())
        std::erase_if(go->components_, [&](const auto& x) { return x.get() == &c; });
    std::erase_if(behaviours_, [](const auto& b) { return !b; });
}

Ref<GameObject> Engine::instantiate(const GameObject& original) {
    std::vector<const GameObject*> sources;
    original.visit(true, [&](const GameObject& g) {
        sources.push_back(&g);
        return true;
    });
    // Links each source object and component to its copy. Two passes are needed: a field may refer
    // to something later in the tree, so the table must be complete before f.copy receives it.
    RemapTable map;
    std::vector<std::shared_ptr<GameObject>> copies;
    std::vector<std::pair<const Component*, Component*>> pairs;
    for (const GameObject* s : sources) {
        auto c = std::make_shared<GameObject>();
        // Only the root is renamed: "Box" with a child "Lid" becomes "Box(Clone)" with a child
        // "Lid".
        c->name_ = s == &original ? s->name_ + "(Clone)" : s->name_;
        c->tag_ = s->tag_;
        c->activeSelf_ = s->activeSelf_;
        c->setHideFlags(s->hideFlags());
        map[s] = c.get();
        for (const auto& comp : s->components_) {
            if (!comp->isAlive())
                continue;
            if (!comp->classInfo().create)
                continue;
            Ref<Component> nc = c->attach(comp->classInfo().create());
            map[comp.get()] = nc.get();
            pairs.emplace_back(comp.get(), nc.get());
        }
        copies.push_back(c);
    }
    for (auto& [src, dst] : pairs) {
        for (const ClassInfo* ci = &src->classInfo(); ci; ci = ci->base)
            for (const auto& f : ci->fields)
                f.copy(*src, *dst, map);
        if (auto* st = dynamic_cast<const Transform*>(src)) {
            auto* dt = static_cast<Transform*>(dst);
            dt->localPosition_ = st->localPosition_;
            dt->localRotation_ = st->localRotation_;
            dt->localScale_ = st->localScale_;
            // The original's own parent lies outside the copied tree and has no entry in map, so
            // the root copy stays without a parent.
            if (st != original.transform().get())
                dt->SetParent(Ref<Transform>(dynamic_cast<Transform*>(map.at(st->parent().get()))), false);
        }
    }
    auto root = copies.front();
    // Without a parent, local and world values coincide, so the copy takes the original's world
    // pose. An original at local (1, 0, 0) under an unrotated, unscaled parent at (5, 0, 0) gives
    // a copy at (6, 0, 0).
    root->transform_->localPosition_ = original.transform()->position();
    root->transform_->localRotation_ = original.transform()->rotation();
    // Comes last, because Awake must see the copied fields and the finished hierarchy.
    adopt(root);
    return Ref<GameObject>(root);
}

// ---- scenes ---------------------------------------------------------------------------------------

void Engine::requestSceneLoad(const std::string& name) {
    if (!BuildData::hasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not part of the build.");
        return;
    }
    // One slot only: a later request in the same frame replaces the earlier one, and the load
    // waits for the next tick.
    pendingScene_ = name;
}

void Engine::unloadScene() {
    for (auto& root : rootObjects())
        if (root)
            destroyNow(root.get());
    // Also drops objects that handlers added during the teardown.
    objects_.clear();
    behaviours_.clear();
}

void Engine::loadSceneNow(const std::string& name) {
    // Built before the old scene is unloaded, so if this throws, the current scene stays in place.
    auto objects = SceneLoader::instantiate(name);
    unloadScene();
    sceneName_ = name;
    std::vector<std::shared_ptr<GameObject>> roots;
    for (auto& o : objects)
        if (!o->transform()->parent())
            roots.push_back(o);
    // Every root is registered before the first Awake, so scripts can find objects under other
    // roots.
    for (auto& r : roots)
        registerTree(*r);
    for (auto& r : roots)
        if (r->activeInHierarchy())
            ParticleSystem::objectActivated(*r);
    // Awake and OnEnable for the whole scene in execution order.
    std::vector<MonoBehaviour*> all;
    for (auto& r : roots)
        for (MonoBehaviour* b : behavioursIn(*r, true))
            all.push_back(b);
    // Each root's list is sorted by itself, so the joined list is sorted again. Orders 0, 10 from
    // the first root and -5, 0 from the second run as -5, 0, 0, 10, with the first root's 0 ahead.
    std::stable_sort(all.begin(), all.end(), [](MonoBehaviour* a, MonoBehaviour* b) {
        return a->classInfo().executionOrder < b->classInfo().executionOrder;
    });
    wake(all);
}

std::vector<Ref<GameObject>> Engine::rootObjects() const {
    std::vector<Ref<GameObject>> out;
    for (const auto& o : objects_)
        if (o->isAlive() && !o->transform()->parent())
            out.emplace_back(o);
    return out;
}

std::vector<Ref<GameObject>> Engine::allObjects() const {
    std::vector<Ref<GameObject>> out;
    for (const auto& o : objects_)
        if (o->isAlive())
            out.emplace_back(o);
    return out;
}

Ref<GameObject> Engine::find(const std::string& name) const {
    return findObject(name, false);
}

Ref<GameObject> Engine::findIncludingInactive(const std::string& name) const {
    return findObject(name, true);
}

Ref<GameObject> Engine::findObject(const std::string& name, bool includeInactive) const {
    Ref<GameObject> found;
    for (auto& r : rootObjects())
        r->visit(includeInactive, [&](const GameObject& g) {
            // Once found is set nothing more matches, so the first hit in root order stands
            // although the loop still enters the later roots.
            if (!found && g.name() == name)
                found = Ref<GameObject>(const_cast<GameObject*>(&g));
            return !found;
        });
    return found;
}

// ---- Time -----------------------------------------------------------------------------------------

float Time::deltaTime() {
    return Engine::get().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::get().unscaledDeltaTime();
}
float Time::time() {
    // Narrowed to float from the double sum; coroutine waits use exactTime() instead.
    return Engine::get().time();
}
float Time::unscaledTime() {
    return Engine::get().unscaledTime();
}
long Time::frameCount() {
    return Engine::get().frameCount();
}
float Time::timeScale() {
    return Engine::get().timeScale();
}
void Time::setTimeScale(float s) {
    // A negative scale becomes 0. deltaTime_ is already computed for the running frame, so a
    // change shows from the next tick.
    Engine::get().setTimeScale(s);
}

} // namespace engine
