/*
 * Implements callbacks that name a script component and one of its methods, with an optional
 * argument read from a component's field. A callback comes from the constructor or from build
 * data, and both check the method name at once. Execute looks the method up again by name on each
 * call and reads the argument at that moment, so the method receives the field's current value.
 */
#include "engine/ngui/EventDelegate.h"

#include <algorithm>

namespace engine::ngui {

EventDelegate::EventDelegate(const Ref<MonoBehaviour>& t, const std::string& m) : target(t), methodName(m) {
    if (!target->classInfo().findMethod(m))
        throw EngineException("ArgumentException",
                              "'" + target->className() + "' has no method '" + m + "' to call back.");
}

// A callback whose target is gone does nothing.
void EventDelegate::Execute() const {
    MonoBehaviour* t = target.get();
    if (!t)
        return;
    const MethodInfo* m = t->classInfo().findMethod(methodName);
    if (!m)
        return;
    // Stays empty (monostate) for a method that takes no value.
    Value arg;
    if (m->arity == 1) {
        Component* src = parameterSource.operator->();
        const FieldInfo* f = src->classInfo().findField(parameterField);
        if (!f || !f->get)
            throw EngineException("ArgumentException",
                                  "No value field '" + parameterField + "' for a parameter.");
        arg = f->get(*src);
    }
    m->invoke(*t, arg);
}

// An entry equal to d is not added again, so repeated calls do not make it run twice.
void EventDelegate::Add(std::vector<EventDelegate>& list, const EventDelegate& d) {
    if (std::find(list.begin(), list.end(), d) == list.end())
        list.push_back(d);
}

void EventDelegate::Execute(const std::vector<EventDelegate>& list) {
    // A callback may change the list it is called from; the copy keeps the iteration valid, and
    // entries removed meanwhile still run in this round.
    const auto copy = list;
    for (const auto& d : copy)
        d.Execute();
}

} // namespace engine::ngui

namespace engine {

void FieldCodec<ngui::EventDelegate>::load(const FieldReader& r, ngui::EventDelegate& d) {
    // Unknown entries are errors, so a misspelt key is reported rather than ignored.
    for (const auto& n : r.memberNames())
        if (n != "target" && n != "component" && n != "method" && n != "parameter")
            r.fail("unknown entry '" + n + "' of a callback");
    Object* o = r.member("target")->resolveRef();
    if (!o)
        r.fail("a callback needs a target");
    // Without a "component" entry the target may resolve to any script component; with one, only
    // to that type.
    const ClassInfo* type = &MonoBehaviour::Class();
    auto comp = r.member("component");
    if (!comp->isNull()) {
        type = ClassRegistry::find(comp->asString());
        if (!type)
            comp->fail("unknown component type '" + comp->asString() + "'");
    }
    auto* target = dynamic_cast<MonoBehaviour*>(convertReference(o, *type, *r.member("target")));
    if (!target)
        r.fail("a callback's target must be a script component");
    const std::string method = r.member("method")->asString();
    const MethodInfo* m = target->classInfo().findMethod(method);
    if (!m)
        r.member("method")->fail("unknown method '" + method + "' of '" + target->className() + "'");
    // Starting from a fresh value clears any parameter d held before.
    d = ngui::EventDelegate();
    d.target = Ref<MonoBehaviour>(target);
    d.methodName = method;
    auto param = r.member("parameter");
    // The method's arity decides whether "parameter" is required or forbidden, so a mismatch fails
    // at load time instead of when the callback runs.
    if (m->arity == 1) {
        if (param->isNull())
            r.fail("method '" + method + "' takes a value: a \"parameter\" is needed");
        Object* src = param->member("source")->resolveRef();
        if (!src)
            param->fail("a parameter needs a source");
        const std::string field = param->member("field")->asString();
        // A field counts only if it has a getter, the same condition Execute checks before reading
        // it.
        auto hasField = [&](const Component* c) {
            const FieldInfo* fi = c->classInfo().findField(field);
            return fi && fi->get;
        };
        Component* c = dynamic_cast<Component*>(src);
        // A source that is a game object stands for its first component with a readable field of
        // that name. A source that is itself a component is used as it is.
        if (auto* go = dynamic_cast<GameObject*>(src))
            for (auto& comp : go->components())
                if (!c && hasField(comp.get()))
                    c = comp.get();
        if (!c || !hasField(c))
            param->fail("the parameter's source has no value field '" + field + "'");
        d.parameterSource = Ref<Component>(c);
        d.parameterField = field;
    } else if (!param->isNull()) {
        r.fail("method '" + method + "' takes no value");
    }
}

// Names are copied unchanged, while both references go through their own codec with the map, which
// can redirect them to other objects.
void FieldCodec<ngui::EventDelegate>::copy(const ngui::EventDelegate& src, ngui::EventDelegate& dst,
                                           const RemapTable& map) {
    dst.methodName = src.methodName;
    dst.parameterField = src.parameterField;
    FieldCodec<Ref<MonoBehaviour>>::copy(src.target, dst.target, map);
    FieldCodec<Ref<Component>>::copy(src.parameterSource, dst.parameterSource, map);
}

} // namespace engine
