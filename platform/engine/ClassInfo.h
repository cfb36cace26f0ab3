#pragma once

#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/Exceptions.h"
#include "engine/Ref.h"
#include "engine/Value.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

// One value of the build data as a field loader sees it. The scene loader implements it over
// the build's JSON; fail() raises a BuildDataError naming the value's place in the file.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual bool isNull() const = 0;
    virtual bool asBool() const = 0;
    virtual double asNumber() const = 0;
    virtual std::string asString() const = 0;
    virtual std::size_t size() const = 0;                                 // of an array
    virtual std::unique_ptr<FieldReader> at(std::size_t index) const = 0; // array element
    virtual std::vector<std::string> memberNames() const = 0;             // of an object
    virtual std::unique_ptr<FieldReader> member(const std::string& name) const = 0;
    // {"ref": "id"} gives the object with that id (game object or component); null gives nullptr.
    virtual Object* resolveRef() const = 0;
    [[noreturn]] virtual void fail(const std::string& message) const = 0;
};

// Objects of the original mapped to their copies while Instantiate copies fields.
using RemapTable = std::unordered_map<const Object*, Object*>;

// How a field type is read from build data and copied by Instantiate.
template <class T, class Enable = void> struct FieldCodec;

struct FieldInfo {
    std::string name;
    std::function<void(Object&, const FieldReader&)> load;
    std::function<void(const Object&, Object&, const RemapTable&)> copy;
    std::function<Value(const Object&)> get; // scalar fields only
};

struct MethodInfo {
    std::string name;
    int arity = 0; // 0, or 1 for a method taking one value
    std::function<void(Object&, const Value&)> call;

    // Calls the method as a message (SendMessage, UI kit callbacks). A message sent again to
    // the same target while that target still handles it (a callback that ends up calling
    // itself) is refused with a logged error, instead of recursing without end.
    void invoke(Object& target, const Value& arg) const;
};

struct CoroutineInfo {
    std::string name;
    std::function<Coroutine(Object&)> start;
};

// A component class's one table: name, base class, factory, serialised fields, methods that can
// be called by name (messages, UI kit callbacks), coroutines started by name, required
// components and execution order.
class ClassInfo {
public:
    std::string name;
    const ClassInfo* base = nullptr;
    std::function<std::shared_ptr<Component>()> create; // empty for abstract classes
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<CoroutineInfo> coroutines;
    std::vector<const ClassInfo*> required;
    int executionOrder = 0;
    // Editor marks, kept with the class though this headless engine has no editor: the path of
    // the class in the editor's component menu, and whether its messages also run in the editor.
    std::string componentMenu;
    bool executeInEditMode = false;
    // Entries of the editor's context menu for the component: caption and the method it calls.
    std::vector<std::pair<std::string, std::string>> contextMenu;

    const FieldInfo* findField(const std::string& n) const;
    const MethodInfo* findMethod(const std::string& n) const;
    const CoroutineInfo* findCoroutine(const std::string& n) const;
    bool isA(const ClassInfo& other) const;
};

// The registry of component classes by name (scene loading, AddComponent by name).
struct ClassRegistry {
    static void add(const ClassInfo& info);
    static const ClassInfo* find(const std::string& name);
};

// Converts a message argument to a method's parameter type.
template <class A> A valueAs(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, float>) {
        if (auto* f = std::get_if<float>(&v))
            return *f;
        if (auto* i = std::get_if<int>(&v))
            return static_cast<float>(*i);
    } else if constexpr (std::is_same_v<D, int>) {
        if (auto* i = std::get_if<int>(&v))
            return *i;
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v))
            return *b;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&v))
            return *s;
    } else {
        static_assert(sizeof(D) == 0, "unsupported parameter type");
    }
    throw EngineException("ArgumentException", "Message argument has the wrong type.");
}

template <class C> class ClassBuilder {
public:
    explicit ClassBuilder(std::string name) { info_.name = std::move(name); }

    template <class B> ClassBuilder& base() {
        info_.base = &B::Class();
        return *this;
    }
    template <class M> ClassBuilder& field(std::string name, M C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.load = [member](Object& o, const FieldReader& r) {
            FieldCodec<M>::load(r, static_cast<C&>(o).*member);
        };
        f.copy = [member](const Object& src, Object& dst, const RemapTable& map) {
            FieldCodec<M>::copy(static_cast<const C&>(src).*member, static_cast<C&>(dst).*member, map);
        };
        if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
                      std::is_same_v<M, std::string>)
            f.get = [member](const Object& o) { return Value(static_cast<const C&>(o).*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    ClassBuilder& method(std::string name, void (C::*m)()) {
        info_.methods.push_back(
            {std::move(name), 0, [m](Object& o, const Value&) { (static_cast<C&>(o).*m)(); }});
        return *this;
    }
    template <class A> ClassBuilder& method(std::string name, void (C::*m)(A)) {
        info_.methods.push_back(
            {std::move(name), 1, [m](Object& o, const Value& v) { (static_cast<C&>(o).*m)(valueAs<A>(v)); }});
        return *this;
    }
    // A named entry point that is not a member function (a static operation, for example).
    ClassBuilder& method(std::string name, std::function<void(C&)> f) {
        info_.methods.push_back(
            {std::move(name), 0, [f](Object& o, const Value&) { f(static_cast<C&>(o)); }});
        return *this;
    }
    ClassBuilder& coroutine(std::string name, Coroutine (C::*m)()) {
        info_.coroutines.push_back({std::move(name), [m](Object& o) { return (static_cast<C&>(o).*m)(); }});
        return *this;
    }
    template <class R> ClassBuilder& requireComponent() {
        info_.required.push_back(&R::Class());
        return *this;
    }
    ClassBuilder& executionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }
    ClassBuilder& componentMenu(std::string path) {
        info_.componentMenu = std::move(path);
        return *this;
    }
    ClassBuilder& contextMenu(std::string caption, std::string methodName) {
        info_.contextMenu.emplace_back(std::move(caption), std::move(methodName));
        return *this;
    }
    ClassBuilder& executeInEditMode() {
        info_.executeInEditMode = true;
        return *this;
    }
    ClassInfo build() {
        if constexpr (!std::is_abstract_v<C> && std::is_base_of_v<Component, C>)
            info_.create = [] { return std::static_pointer_cast<Component>(std::make_shared<C>()); };
        if (info_.base && info_.executionOrder == 0)
            info_.executionOrder = info_.base->executionOrder;
        return std::move(info_);
    }

private:
    ClassInfo info_;
};

// Declares a class's table: `static const ClassInfo& Class()` (defined in its source file with a
// ClassBuilder) and the virtual accessor.
#define ENGINE_CLASS(Name)                                                                                   \
public:                                                                                                      \
    static const ::engine::ClassInfo& Class();                                                               \
    const ::engine::ClassInfo& classInfo() const override {                                                  \
        return Class();                                                                                      \
    }

// ---- codecs -----------------------------------------------------------------------------------------

template <class T> struct ScalarCodec {
    static void copy(const T& src, T& dst, const RemapTable&) { dst = src; }
};

template <> struct FieldCodec<bool> : ScalarCodec<bool> {
    static void load(const FieldReader& r, bool& v) { v = r.asBool(); }
};
template <> struct FieldCodec<int> : ScalarCodec<int> {
    static void load(const FieldReader& r, int& v) {
        const double d = r.asNumber();
        // Compared before converting: only values that fit an int are converted.
        if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != static_cast<double>(static_cast<int>(d)))
            r.fail("expected an integer");
        v = static_cast<int>(d);
    }
};
// A number within float range; anything larger is a load error.
float readFloat(const FieldReader& r);

template <> struct FieldCodec<float> : ScalarCodec<float> {
    static void load(const FieldReader& r, float& v) { v = readFloat(r); }
};
template <> struct FieldCodec<std::string> : ScalarCodec<std::string> {
    static void load(const FieldReader& r, std::string& v) { v = r.asString(); }
};

float readComponent(const FieldReader& r, std::size_t i);

template <> struct FieldCodec<Vector2> : ScalarCodec<Vector2> {
    static void load(const FieldReader& r, Vector2& v) {
        if (r.size() != 2)
            r.fail("expected [x, y]");
        v = {readComponent(r, 0), readComponent(r, 1)};
    }
};
template <> struct FieldCodec<Vector3> : ScalarCodec<Vector3> {
    static void load(const FieldReader& r, Vector3& v) {
        if (r.size() != 3)
            r.fail("expected [x, y, z]");
        v = {readComponent(r, 0), readComponent(r, 1), readComponent(r, 2)};
    }
};
template <> struct FieldCodec<Color> : ScalarCodec<Color> {
    static void load(const FieldReader& r, Color& v) {
        if (r.size() != 3 && r.size() != 4)
            r.fail("expected [r, g, b] or [r, g, b, a]");
        v = {readComponent(r, 0), readComponent(r, 1), readComponent(r, 2),
             r.size() == 4 ? readComponent(r, 3) : 1.0f};
    }
};
template <> struct FieldCodec<Color32> : ScalarCodec<Color32> {
    static void load(const FieldReader& r, Color32& v);
};

// Resolves a reference to the wanted type: a game object id also serves for a component of the
// wanted type on it, and a component id for its game object.
Object* convertReference(Object* o, const ClassInfo& wanted, const FieldReader& r);

template <class T> struct FieldCodec<Ref<T>> {
    static void load(const FieldReader& r, Ref<T>& v) {
        Object* o = r.resolveRef();
        v = o ? Ref<T>(dynamic_cast<T*>(convertReference(o, T::Class(), r))) : Ref<T>();
    }
    static void copy(const Ref<T>& src, Ref<T>& dst, const RemapTable& map) {
        if (const Object* o = src.get()) {
            auto it = map.find(o);
            dst = it != map.end() ? Ref<T>(dynamic_cast<T*>(it->second)) : src;
        } else {
            dst = src;
        }
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void load(const FieldReader& r, std::vector<T>& v) {
        v.clear();
        const std::size_t n = r.size();
        v.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            FieldCodec<T>::load(*r.at(i), v[i]);
    }
    static void copy(const std::vector<T>& src, std::vector<T>& dst, const RemapTable& map) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i)
            FieldCodec<T>::copy(src[i], dst[i], map);
    }
};

template <class T, std::size_t N> struct FieldCodec<std::array<T, N>> {
    static void load(const FieldReader& r, std::array<T, N>& v) {
        if (r.size() != N)
            r.fail("expected " + std::to_string(N) + " entries");
        for (std::size_t i = 0; i < N; ++i)
            FieldCodec<T>::load(*r.at(i), v[i]);
    }
    static void copy(const std::array<T, N>& src, std::array<T, N>& dst, const RemapTable& map) {
        for (std::size_t i = 0; i < N; ++i)
            FieldCodec<T>::copy(src[i], dst[i], map);
    }
};

// Enumerations are read by name; the enum's namespace provides
// `std::vector<std::pair<const char*, E>> enumNames(E)`.
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : ScalarCodec<E> {
    static void load(const FieldReader& r, E& v) {
        const std::string s = r.asString();
        for (const auto& [n, e] : enumNames(E{}))
            if (s == n) {
                v = e;
                return;
            }
        r.fail("unknown value '" + s + "'");
    }
};

// A plain serialisable record (no behaviour): its fields in one table.
template <class R> class RecordInfo {
public:
    struct Field {
        std::string name;
        std::function<void(R&, const FieldReader&)> load;
        std::function<void(const R&, R&, const RemapTable&)> copy;
    };
    explicit RecordInfo(std::string n) : name(std::move(n)) {}
    template <class M> RecordInfo& field(std::string n, M R::*member) {
        fields.push_back({std::move(n),
                          [member](R& o, const FieldReader& r) { FieldCodec<M>::load(r, o.*member); },
                          [member](const R& s, R& d, const RemapTable& m) {
                              FieldCodec<M>::copy(s.*member, d.*member, m);
                          }});
        return *this;
    }
    std::string name;
    std::vector<Field> fields;
};

template <class R> struct FieldCodec<R, std::void_t<decltype(R::Record())>> {
    static void load(const FieldReader& r, R& v) {
        if (r.isNull())
            r.fail("an entry of type '" + R::Record().name + "' is empty");
        v = R{};
        for (const auto& name : r.memberNames()) {
            bool found = false;
            for (const auto& f : R::Record().fields)
                if (f.name == name) {
                    f.load(v, *r.member(name));
                    found = true;
                }
            if (!found)
                r.fail("unknown field '" + name + "' of '" + R::Record().name + "'");
        }
    }
    static void copy(const R& src, R& dst, const RemapTable& map) {
        for (const auto& f : R::Record().fields)
            f.copy(src, dst, map);
    }
};

} // namespace engine
