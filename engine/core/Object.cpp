/*
 * Gives each Object a registry slot and resolves handles back to pointers. Construction takes a
 * slot, from the free list if it has one, and destruction clears it and advances its generation,
 * so older handles resolve to null. The registry is per thread, so an object must be looked up and
 * destroyed on the thread that built it.
 */
#include "engine/core/Object.h"

namespace vs {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so index 0 never resolves
    std::vector<uint32_t> free;
    size_t live = 0;
};
Registry& R() {
    static thread_local Registry registry;  // a world and its objects live on one thread
    return registry;
}
}  // namespace

ObjectHandle ObjectRegistry::Add(Object* object) {
    Registry& r = R();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = object;
    ++r.live;
    return {index, r.slots[index].generation};
}

void ObjectRegistry::Remove(ObjectHandle handle) {
    Registry& r = R();
    if (handle.index == 0 || handle.index >= r.slots.size()) return;
    Slot& s = r.slots[handle.index];
    // Without this check a stale handle could free a slot that a newer object has since taken.
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    // Wrapping skips 0, which belongs to default handles: 4294967295 is followed by 1.
    if (++s.generation == 0) s.generation = 1;
    r.free.push_back(handle.index);
    --r.live;
}

Object* ObjectRegistry::Get(ObjectHandle handle) {
    Registry& r = R();
    if (handle.index == 0 || handle.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
}

size_t ObjectRegistry::LiveCount() { return R().live; }

Object::Object() : handle_(ObjectRegistry::Add(this)) {}
Object::~Object() { ObjectRegistry::Remove(handle_); }

}  // namespace vs
