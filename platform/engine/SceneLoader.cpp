/*
 * Turns the JSON text of a scene into game objects in two passes. The first creates objects and
 * components, records their ids and queues the component fields; the second loads those fields
 * once all ids are known, so a reference may name something that comes later in the text.
 * instantiateSource parses the text and drives one Builder per scene, whose created_ list owns the
 * objects until the caller receives it. Malformed entries end the whole load with a BuildDataError
 * that names the scene.
 */
#include "engine/SceneLoader.h"

#include "engine/BuildData.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace engine {

namespace {

using json = nlohmann::json;
using IdMap = std::unordered_map<std::string, Object*>;

// Shows one JSON value to the field loaders under a path that grows with each step, such as "scene
// 'A' /Door Light.color[2]", so that an error names its exact place. It holds references to the
// value and the id map, and both must outlive it.
class JsonReader : public FieldReader {
public:
    JsonReader(const json& j, std::string path, const IdMap& ids)
        : j_(j), path_(std::move(path)), ids_(ids) {}

    bool isNull() const override { return j_.is_null(); }
    bool asBool() const override {
        if (!j_.is_boolean())
            fail("expected true or false");
        return j_.get<bool>();
    }
    double asNumber() const override {
        if (!j_.is_number())
            fail("expected a number");
        return j_.get<double>();
    }
    std::string asString() const override {
        if (!j_.is_string())
            fail("expected a text");
        return j_.get<std::string>();
    }
    std::size_t size() const override {
        if (!j_.is_array())
            fail("expected a list");
        return j_.size();
    }
    // A bad index raises a json exception, which instantiateSource turns into a load error.
    std::unique_ptr<FieldReader> at(std::size_t i) const override {
        return std::make_unique<JsonReader>(j_.at(i), path_ + "[" + std::to_string(i) + "]", ids_);
    }
    std::vector<std::string> memberNames() const override {
        if (!j_.is_object())
            fail("expected an object");
        std::vector<std::string> out;
        for (auto& [k, v] : j_.items())
            out.push_back(k);
        return out;
    }
    std::unique_ptr<FieldReader> member(const std::string& name) const override {
        // Static because the new reader keeps just a reference to its value. An absent member thus
        // reads like an explicit null.
        static const json null;
        const json& m = j_.is_object() && j_.contains(name) ? j_.at(name) : null;
        return std::make_unique<JsonReader>(m, path_ + "." + name, ids_);
    }
    Object* resolveRef() const override {
        if (j_.is_null())
            return nullptr;
        // An extra entry beside "ref" is refused too, not ignored.
        if (!j_.is_object() || !j_.contains("ref") || !j_.at("ref").is_string() || j_.size() != 1)
            fail("expected {\"ref\": \"id\"} or null");
        const std::string id = j_.at("ref").get<std::string>();
        auto it = ids_.find(id);
        if (it == ids_.end())
            fail("unresolved reference '" + id + "'");
        return it->second;
    }
    [[noreturn]] void fail(const std::string& message) const override {
        throw BuildDataError(path_ + ": " + message);
    }

private:
    const json& j_;
    std::string path_;
    const IdMap& ids_;
};

// A component whose fields wait for the second pass. Both pointers are non-owning: fields points
// into the parsed document, and is null when the component has no "fields" entry.
struct PendingComponent {
    Component* component;
    const json* fields;
    std::string path;
};

} // namespace

// Serves one scene: object runs for each root, then applyFields once. If either throws, the
// builder goes out of scope and gives up its hold on everything created so far.
class SceneLoader::Builder {
public:
    explicit Builder(std::string scene) : scene_(std::move(scene)) {}

    std::shared_ptr<GameObject> object(const json& j, const std::string& parentPath, GameObject* parent,
                                       int depth = 1) {
        // The name is worked out before any check so that each message can carry a path. A name of
        // the wrong type falls back to the default here and is rejected further down.
        const json* nameEntry = j.is_object() && j.contains("name") ? &j.at("name") : nullptr;
        const std::string name =
            nameEntry && nameEntry->is_string() ? nameEntry->get<std::string>() : "GameObject";
        const std::string path = parentPath + "/" + name;
        auto fail = [&](const std::string& m) -> void {
            throw BuildDataError("scene '" + scene_ + "' " + path + ": " + m);
        };
        if (!j.is_object())
            fail("an object must be a JSON object");
        // Roots have depth 1, so nesting of exactly MaximumDepth is still accepted. Testing before
        // the children are visited also bounds the recursion.
        if (depth > SceneLoader::MaximumDepth)
            fail("objects nested more than " + std::to_string(SceneLoader::MaximumDepth) + " deep");
        static const std::vector<std::string> keys = {"id",    "name",  "tag",        "active",  "position",
                                                      "euler", "scale", "components", "children"};
        for (auto& [k, v] : j.items())
            if (std::find(keys.begin(), keys.end(), k) == keys.end())
                fail("unknown entry '" + k + "'");
        for (const char* list : {"components", "children"})
            if (j.contains(list) && !j.at(list).is_array())
                fail(std::string("'") + list + "' must be a list");
        if (nameEntry && !nameEntry->is_string())
            fail("'name' must be a text");
        try {
            return build(j, name, path, parent, depth, fail);
        } catch (const json::exception& e) {
            fail(e.what());
        }
        // Not reached, since fail throws, but the compiler cannot tell that from a lambda
        // returning void.
        return nullptr;
    }

    template <class Fail>
    std::shared_ptr<GameObject> build(const json& j, const std::string& name, const std::string& path,
                                      GameObject* parent, int depth, const Fail& fail) {
        auto go = std::make_shared<GameObject>();
        // Recorded before anything can fail, so the object has an owner throughout. The list holds
        // children as well as roots, each parent ahead of its children.
        created_.push_back(go);
        go->setName(name);
        // The transform must exist before the pose is set and before children are attached to it.
        go->attach(std::make_shared<Transform>());
        try {
            if (j.contains("tag")) {
                const std::string tag = j.at("tag").get<std::string>();
                const auto& tags = BuildData::tags();
                // "Untagged" is valid even when the build's tag list does not contain it.
                if (tag != "Untagged" && std::find(tags.begin(), tags.end(), tag) == tags.end())
                    fail("unknown tag '" + tag + "'");
                go->setTag(tag);
            }
            // A value that is not a boolean raises a json exception, which the catch below reports
            // with the object's path.
            go->activeSelf_ = j.value("active", true);
            auto t = go->transform();
            auto vec = [&](const char* key, Vector3 def) {
                if (!j.contains(key))
                    return def;
                const json& a = j.at(key);
                // Tested as a double before narrowing: 1e39 is a valid JSON number but exceeds the
                // float limit of about 3.4e38.
                auto fits = [](const json& n) {
                    return n.is_number() && std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
                };
                if (!a.is_array() || a.size() != 3 || !fits(a[0]) || !fits(a[1]) || !fits(a[2]))
                    fail(std::string("'") + key + "' must be [x, y, z] within float range");
                return Vector3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>());
            };
            // The parent is set first, so the position, rotation and scale that follow are local
            // to it.
            if (parent)
                t->SetParent(parent->transform(), false);
            t->setLocalPosition(vec("position", Vector3::zero()));
            t->setLocalRotation(Quaternion::Euler(vec("euler", Vector3::zero())));
            t->setLocalScale(vec("scale", Vector3::one()));
        } catch (const json::exception& e) {
            fail(e.what());
        }
        if (j.contains("id"))
            define(j.at("id").get<std::string>(), go.get(), path);
        int index = 0;
        // A shared empty array lets the loops below bind to a reference whether or not the list is
        // present.
        static const json none = json::array();
        for (const json& c : j.contains("components") ? j.at("components") : none) {
            const std::string cpath = path + " component " + std::to_string(index++);
            if (!c.is_object() || !c.contains("type"))
                fail("a component needs a \"type\"");
            for (auto& [k, v] : c.items())
                if (k != "type" && k != "id" && k != "fields")
                    fail("unknown entry '" + k + "' of a component");
            const std::string type = c.at("type").get<std::string>();
            const ClassInfo* info = ClassRegistry::find(type);
            // A class that is registered but has no create function is refused like an unknown
            // one.
            if (!info || !info->create)
                fail("unknown component type '" + type + "'");
            Ref<Component> comp = go->attach(info->create());
            if (c.contains("id"))
                define(c.at("id").get<std::string>(), comp.get(), cpath);
            // Fields are not loaded yet, because they may refer to ids that have not been defined
            // so far.
            pending_.push_back({comp.get(), c.contains("fields") ? &c.at("fields") : nullptr,
                                "scene '" + scene_ + "' " + path + " " + type});
        }
        // Checked after all components are attached, so their order in the scene text does not
        // matter.
        for (auto& c : go->components_)
            for (const ClassInfo* req : c->classInfo().required)
                if (!go->GetComponent(*req))
                    fail("component '" + c->className() + "' requires a '" + req->name + "'");
        // The returned child needs no keeping here: created_ owns it and its transform is already
        // linked to this one.
        for (const json& child : j.contains("children") ? j.at("children") : none)
            object(child, path, go.get(), depth + 1);
        return go;
    }

    // Must run after the last call of object, when ids_ is complete. A component without fields
    // keeps its defaults. The json type sorts its keys, so fields load in order of name, not in
    // the order written.
    void applyFields() {
        for (auto& p : pending_) {
            if (!p.fields)
                continue;
            if (!p.fields->is_object())
                throw BuildDataError(p.path + ": \"fields\" must be an object");
            for (auto& [name, value] : p.fields->items()) {
                const FieldInfo* f = p.component->classInfo().findField(name);
                if (!f)
                    throw BuildDataError(p.path + ": unknown field '" + name + "'");
                JsonReader r(value, p.path + "." + name, ids_);
                f->load(*p.component, r);
            }
        }
    }

private:
    // Objects and components share one id map, so an id must be unique across both. emplace leaves
    // an existing entry alone and reports it, which is how a duplicate is noticed.
    void define(const std::string& id, Object* o, const std::string& path) {
        if (!ids_.emplace(id, o).second)
            throw BuildDataError("scene '" + scene_ + "' " + path + ": duplicate id '" + id + "'");
    }

    std::string scene_;
    IdMap ids_;
    std::vector<PendingComponent> pending_;

public:
    std::vector<std::shared_ptr<GameObject>> created_; // owns the tree until the engine adopts it
};

std::vector<std::shared_ptr<GameObject>> SceneLoader::instantiate(const std::string& sceneName) {
    return instantiateSource(sceneName, BuildData::sceneSource(sceneName));
}

std::vector<std::shared_ptr<GameObject>> SceneLoader::instantiateSource(const std::string& sceneName,
                                                                        const std::string& source) {
    json j;
    try {
        j = json::parse(source);
    } catch (const json::exception& e) {
        throw BuildDataError("scene '" + sceneName + "': " + e.what());
    }
    if (!j.is_object() || !j.contains("objects") || !j.at("objects").is_array())
        throw BuildDataError("scene '" + sceneName + "': expected {\"objects\": [...]}");
    // The builder keeps pointers into j, so j must stay alive and unchanged until applyFields is
    // done.
    Builder b(sceneName);
    try {
        // With an empty parent path, a root named Door gets the path "/Door".
        for (const json& o : j.at("objects"))
            b.object(o, "", nullptr);
        b.applyFields();
    } catch (const json::exception& e) {
        // A value of another kind than its place needs, wherever it is: still a load error.
        throw BuildDataError("scene '" + sceneName + "': " + e.what());
    }
    // A member is not moved implicitly on return; without std::move the list would be copied.
    return std::move(b.created_);
}

} // namespace engine
