/*
 * Implements lookups in the class tables, the registry of classes by name, guarded message calls
 * and the shared checks of field loading. Lookups walk from a class towards its bases, so a
 * derived entry hides a base entry of the same name. The registry holds plain pointers, so a
 * registered table has to outlive its use there.
 */
#include "engine/ClassInfo.h"

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

#include <cmath>
#include <limits>
#include <map>

namespace engine {

namespace {
template <class List> auto* findIn(const ClassInfo* c, List ClassInfo::*list, const std::string& n) {
    for (; c; c = c->base)
        for (const auto& e : c->*list)
            if (e.name == n)
                return &e;
    // auto needs the same pointer type from both returns; the expression inside decltype is not
    // evaluated, although c is null here.
    return static_cast<decltype(&(c->*list)[0])>(nullptr);
}

std::map<std::string, const ClassInfo*>& registry() {
    static std::map<std::string, const ClassInfo*> r;
    return r;
}
} // namespace

const FieldInfo* ClassInfo::findField(const std::string& n) const {
    return findIn(this, &ClassInfo::fields, n);
}
const MethodInfo* ClassInfo::findMethod(const std::string& n) const {
    return findIn(this, &ClassInfo::methods, n);
}
const CoroutineInfo* ClassInfo::findCoroutine(const std::string& n) const {
    return findIn(this, &ClassInfo::coroutines, n);
}

bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other)
            return true;
    return false;
}

void ClassRegistry::add(const ClassInfo& info) {
    // A later class with the same name replaces the earlier one.
    registry()[info.name] = &info;
}

void registerEngineClasses();

const ClassInfo* ClassRegistry::find(const std::string& name) {
    // Initialising this static registers the engine's classes once, at the first lookup.
    static const bool builtins = (registerEngineClasses(), true);
    (void)builtins;
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void MethodInfo::invoke(Object& target, const Value& arg) const {
    // The messages being handled on this thread, innermost last.
    thread_local std::vector<std::pair<const Object*, const MethodInfo*>> active;
    // Checks the whole stack, not just the innermost call: if A on one object sends B to it and B
    // sends A again, that second A is refused.
    for (const auto& [object, method] : active)
        if (object == &target && method->name == name) {
            Debug::LogError("Message '" + name + "' to '" + target.name() +
                                "' refused: it is sent again while it is being handled (a callback loop)",
                            Ref<Object>(&target));
            return;
        }
    active.emplace_back(&target, this);
    // Popping in a destructor removes the entry even when call throws; otherwise the message would
    // stay refused on this thread.
    struct Pop {
        ~Pop() { active.pop_back(); }
    } pop;
    call(target, arg);
}

float readFloat(const FieldReader& r) {
    const double d = r.asNumber();
    // Negated so that NaN is refused along with values that are too large.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        r.fail("expected a number within float range");
    return static_cast<float>(d);
}

float readComponent(const FieldReader& r, std::size_t i) {
    return readFloat(*r.at(i));
}

void FieldCodec<Color32>::load(const FieldReader& r, Color32& v) {
    if (r.size() != 4)
        r.fail("expected [r, g, b, a] bytes");
    std::uint8_t b[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const double d = r.at(i)->asNumber();
        // 127.5 passes the range test but differs from its int value 127, so it is refused.
        if (d < 0 || d > 255 || d != static_cast<int>(d))
            r.fail("expected a byte 0..255");
        b[i] = static_cast<std::uint8_t>(d);
    }
    v = {b[0], b[1], b[2], b[3]};
}

// o must not be null; the Ref codec checks that before calling.
Object* convertReference(Object* o, const ClassInfo& wanted, const FieldReader& r) {
    if (o->classInfo().isA(wanted))
        return o;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (auto c = go->GetComponent(wanted))
            return c.get();
        r.fail("object '" + go->name() + "' has no component of type '" + wanted.name + "'");
    }
    if (auto* c = dynamic_cast<Component*>(o); c && wanted.name == "GameObject")
        return c->gameObject().get();
    r.fail("the referenced object is a '" + o->className() + "', not a '" + wanted.name + "'");
    return nullptr;
}

} // namespace engine
