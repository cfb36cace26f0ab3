#pragma once

#include "engine/Exceptions.h"
#include "engine/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// A checked, non-owning reference to an engine object. It tests as none when never set or when
// its object has been destroyed; using it then raises MissingReferenceException.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p), assigned_(p != nullptr) {}
    Ref(T* p) {
        if (p) {
            ptr_ = std::shared_ptr<T>(p->shared_from_this(), p);
            assigned_ = true;
        }
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& o)
        : ptr_(o.weak()), assigned_(o.assigned()) {}

    // The object, or nullptr when there is none (never set, or destroyed).
    T* get() const {
        auto s = ptr_.lock();
        return s && s->isAlive() ? s.get() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

    template <class U> Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

    template <class U> bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(asObject(get())) == static_cast<const void*>(asObject(o.get()));
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const std::weak_ptr<T>& weak() const { return ptr_; }
    bool assigned() const { return assigned_; }

private:
    template <class U> static const Object* asObject(const U* p) { return p; }

    T* checked() const {
        if (T* p = get())
            return p;
        if (assigned_)
            throw MissingReferenceException("The object of type '" + std::string(T::Class().name) +
                                            "' has been destroyed but you are still trying to access it.");
        throw MissingReferenceException("A reference to an object of type '" + std::string(T::Class().name) +
                                        "' has not been set.");
    }

    std::weak_ptr<T> ptr_;
    bool assigned_ = false;
};

} // namespace engine
