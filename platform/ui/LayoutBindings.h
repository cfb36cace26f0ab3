#pragma once
// The one table of a class's outlets and actions, by name, for its layout files:
//
//   const ui::LayoutBindings* MyScreen::layoutBindings() const {
//       static const ui::LayoutBindings table{
//           ui::outlet("title", &MyScreen::title),
//           ui::action("closeClicked:", &MyScreen::closeClicked),
//       };
//       return &table;
//   }
//
// An outlet is a weak (or strong) pointer field of a view type; an action is a member
// function taking nothing or the sending control.

#include "ui/Control.h"
#include "ui/Responder.h"
#include "ui/TargetAction.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;

class LayoutBindings {
public:
    struct Entry {
        enum class Kind { Outlet, Action } kind;
        std::string name;
        // Outlets: stores the view in the target's field; false when the view is not of the field's type.
        std::function<bool(Responder& target, const std::shared_ptr<View>& view)> bindOutlet;
        // Actions: the target-action sending to the target.
        std::function<TargetAction<Control>(Responder& target)> makeAction;
    };

    LayoutBindings(std::initializer_list<Entry> entries, const LayoutBindings* base = nullptr)
        : entries_(entries), base_(base) {}

    // The entry of that kind and name, here or in the base class's table.
    const Entry* find(Entry::Kind kind, const std::string& name) const {
        for (const auto& e : entries_)
            if (e.kind == kind && e.name == name)
                return &e;
        return base_ ? base_->find(kind, name) : nullptr;
    }

private:
    std::vector<Entry> entries_;
    const LayoutBindings* base_;
};

namespace detail {
template <class C> std::shared_ptr<C> sharedTarget(Responder& target) {
    return std::dynamic_pointer_cast<C>(target.shared_from_this());
}
} // namespace detail

// An outlet field held weakly (std::weak_ptr<V>) or strongly (std::shared_ptr<V>).
template <class C, class Pointer> LayoutBindings::Entry outlet(const std::string& name, Pointer C::*field) {
    using V = typename Pointer::element_type;
    return {LayoutBindings::Entry::Kind::Outlet, name,
            [field](Responder& target, const std::shared_ptr<View>& view) {
                auto* self = dynamic_cast<C*>(&target);
                auto v = std::dynamic_pointer_cast<V>(view);
                if (!self || !v)
                    return false;
                self->*field = v;
                return true;
            },
            nullptr};
}

template <class C, class M> LayoutBindings::Entry action(const std::string& name, M C::*method) {
    return {LayoutBindings::Entry::Kind::Action, name, nullptr, [method](Responder& target) {
                if (auto self = detail::sharedTarget<C>(target))
                    return TargetAction<Control>(self, method);
                return TargetAction<Control>();
            }};
}

} // namespace ui
