#pragma once

#include "engine/MonoBehaviour.h"

#include <string>
#include <vector>

namespace engine::ngui {

// A UI kit callback: a method, by name, of a script component. A method taking one value gets
// it from a field of a parameter source component (for example a slider's "value").
class EventDelegate {
public:
    EventDelegate() = default;
    // An unknown method raises EngineException.
    EventDelegate(const Ref<MonoBehaviour>& target, const std::string& methodName);

    Ref<MonoBehaviour> target;
    std::string methodName;
    Ref<Component> parameterSource;
    std::string parameterField;

    bool isValid() const { return static_cast<bool>(target) && !methodName.empty(); }
    void Execute() const;
    bool operator==(const EventDelegate& o) const { return target == o.target && methodName == o.methodName; }

    // Appends unless an equal entry is already in the list.
    static void Add(std::vector<EventDelegate>& list, const EventDelegate& d);
    static void Execute(const std::vector<EventDelegate>& list);
};

} // namespace engine::ngui

namespace engine {

// Delegate wiring in scene data: {"target": {"ref": id}, "component": "Type" (when target is a
// game object), "method": "Name", "parameter": {"source": {"ref": id}, "field": "value"}}.
template <> struct FieldCodec<ngui::EventDelegate> {
    static void load(const FieldReader& r, ngui::EventDelegate& d);
    static void copy(const ngui::EventDelegate& src, ngui::EventDelegate& dst, const RemapTable& map);
};

} // namespace engine
