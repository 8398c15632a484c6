/*
 * Numbers component classes from 0 in order of first request, under one lock.
 */
#include "engine/core/ComponentType.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace vs::detail {

uint32_t DynamicTypeId(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, uint32_t> ids;
    std::lock_guard<std::mutex> lock(mutex);
    // A known type keeps its number; with two listed, a third gets 2.
    auto [it, added] = ids.emplace(std::type_index(type), static_cast<uint32_t>(ids.size()));
    return it->second;
}

}  // namespace vs::detail
