#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vs {

// Generational handle: index into the object registry plus the generation that was live when it was made.
// Generation 0 is never live, so a default handle is null.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object;

// Maps handles to live objects. Main thread only. A slot's generation moves on when its object is destroyed,
// so every handle to it goes stale at once.
class ObjectRegistry final {
public:
    static ObjectHandle Add(Object* object);
    static void Remove(ObjectHandle handle);
    static Object* Get(ObjectHandle handle);
    static size_t LiveCount();
};

// Base of GameObject and Component: owns the registry slot for its lifetime.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }
    uint32_t GetInstanceID() const { return handle_.index; }

private:
    ObjectHandle handle_;
};

}  // namespace vs
