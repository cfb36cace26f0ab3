#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/easytouch/Gesture.h"

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine::easytouch {

// A static gesture event. Handlers are member functions of components, added and removed like
// C# event handlers (+= appends, -= removes the last equal entry); handlers whose component has
// been destroyed drop out. Each handler call is one engine message.
class GestureEvent {
public:
    template <class C> void add(C* owner, void (C::*handler)(const Gesture&)) {
        handlers_.push_back({Ref<MonoBehaviour>(owner), keyOf(handler),
                             [owner, handler](const Gesture& g) { (owner->*handler)(g); }});
    }
    template <class C> void remove(C* owner, void (C::*handler)(const Gesture&)) {
        const auto key = keyOf(handler);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (it->owner.get() == owner && it->key == key) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    void raise(const Gesture& g);
    std::size_t handlerCount();
    void clear() { handlers_.clear(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class M> static Key keyOf(M m) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &m, sizeof(M));
        return k;
    }
    struct Handler {
        Ref<MonoBehaviour> owner;
        Key key;
        std::function<void(const Gesture&)> call;
    };
    std::vector<Handler> handlers_;
};

} // namespace engine::easytouch
