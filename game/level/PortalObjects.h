#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vs {

// The objects that have just arrived through a portal and must not be sent back while they still overlap
// it. Entries of destroyed objects are dropped as the set is used.
class PortalObjects final {
  public:
    bool Contains(const GameObject* object) {
        Prune();
        return std::any_of(items_.begin(), items_.end(), [&](const Ref<GameObject>& r) { return r == object; });
    }
    void Add(GameObject* object) {
        if (!Contains(object)) items_.emplace_back(object);
    }
    void Remove(const GameObject* object) {
        items_.erase(std::remove_if(items_.begin(), items_.end(),
                                    [&](const Ref<GameObject>& r) { return !r || r == object; }),
                     items_.end());
    }
    size_t size() {
        Prune();
        return items_.size();
    }

  private:
    void Prune() {
        items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Ref<GameObject>& r) { return !r; }),
                     items_.end());
    }
    std::vector<Ref<GameObject>> items_;
};

}  // namespace vs
