/*
 * Sorting layers live in a single ordered list of names, and a layer's position in it is its draw
 * order. Looking up an unknown name inserts it before "UI", which moves "UI" up by one.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace vs {

namespace {
std::vector<std::string> DefaultNames() { return {"Background", "Default", "Foreground", "UI"}; }
std::vector<std::string>& Table() {
    static thread_local std::vector<std::string> names = DefaultNames();
    return names;
}
}  // namespace

int SortingLayer::Order(const std::string& name) {
    auto& names = Table();
    auto it = std::find(names.begin(), names.end(), name);
    // A first "Water" takes position 3 and "UI" becomes 4.
    if (it == names.end()) it = names.insert(std::find(names.begin(), names.end(), "UI"), name);
    return static_cast<int>(it - names.begin());
}

const std::vector<std::string>& SortingLayer::Names() { return Table(); }

void SortingLayer::ResetForTesting() { Table() = DefaultNames(); }

}  // namespace vs
