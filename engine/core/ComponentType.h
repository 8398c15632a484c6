#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace vs {

class Component;

namespace detail {
// A small dense number for each concrete component class, handed out on first sight. Thread-safe.
uint32_t DynamicTypeId(const std::type_info& type);
}  // namespace detail

// `component` as a T, or null: GetComponent's test. dynamic_cast answers once per concrete class and T (per
// thread, so worlds on other threads need no lock); after that it is one load from a small table.
template <class T>
T* ComponentCast(Component* component);
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace vs
