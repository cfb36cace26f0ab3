#pragma once
// Target-action: a member function of a target called with the sender. The target is
// held weakly, as the platform does: once it is gone, sending does nothing.

#include <functional>
#include <memory>
#include <type_traits>

namespace ui {

template <class Sender> class TargetAction {
public:
    TargetAction() = default;

    // An action without a sender argument: void T::action().
    template <class T> TargetAction(const std::shared_ptr<T>& target, void (T::*action)()) : target_(target) {
        std::weak_ptr<T> weak = target;
        call_ = [weak, action](Sender*) {
            if (auto t = weak.lock())
                ((*t).*action)();
        };
    }

    // An action taking the sender: void T::action(S* sender), S a base or subclass of Sender
    // (a subclass receives nothing when the sender is not of it).
    template <class T, class S>
    TargetAction(const std::shared_ptr<T>& target, void (T::*action)(S*)) : target_(target) {
        std::weak_ptr<T> weak = target;
        call_ = [weak, action](Sender* sender) {
            auto t = weak.lock();
            if (!t)
                return;
            if constexpr (std::is_base_of_v<S, Sender> || std::is_same_v<S, Sender>)
                ((*t).*action)(sender);
            else
                ((*t).*action)(dynamic_cast<S*>(sender));
        };
    }

    explicit operator bool() const { return bool(call_); }
    bool hasTarget(const void* target) const { return !target_.expired() && target_.lock().get() == target; }
    void send(Sender* sender) const {
        if (call_)
            call_(sender);
    }

private:
    std::weak_ptr<void> target_;
    std::function<void(Sender*)> call_;
};

} // namespace ui
