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

// The gesture kit's static events.
struct EasyTouch {
    static GestureEvent On_TouchStart;
    static GestureEvent On_SimpleTap;
    static GestureEvent On_Drag;
    static GestureEvent On_Swipe;
    static GestureEvent On_PinchIn;
    static GestureEvent On_PinchOut;

    // The object whose collider is nearest under a screen point (a ray from the main camera).
    static Ref<GameObject> Pick(const Vector2& screen);
    // Headless feeding: the events of one frame, raised in that frame's input step.
    static void QueueTap(const Vector2& screen);
    static void QueueTouchStart(const Vector2& screen);
    static void QueueDragStep(const Vector2& screen, const Vector2& delta, const Ref<GameObject>& picked, bool swipe);
    static void QueuePinchStep(float delta); // negative: fingers closing
    static void clearAll();
};

} // namespace engine::easytouch
