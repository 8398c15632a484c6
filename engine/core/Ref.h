#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace vs {

// Weak reference to a GameObject or Component. Tests false once the object is destroyed (at the end of the
// frame in which Destroy was called), so "absent" and "destroyed" are the same thing. Never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* object) {  // NOLINT: implicit, like assigning a reference field
        if (object) {
            handle_ = static_cast<const Object*>(object)->handle();
            ptr_ = object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    T* get() const { return ObjectRegistry::Get(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    ObjectHandle handle() const { return handle_; }
    void reset() { *this = Ref(); }

private:
    ObjectHandle handle_;
    T* ptr_ = nullptr;
};

}  // namespace vs
