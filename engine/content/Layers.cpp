/*
 * Maps layer numbers 0 to 31 to names and back through a table held per thread, which starts with
 * the default names.
 */
#include "engine/content/Layers.h"

#include <array>

namespace vs {

namespace {
void FillDefaults(std::array<std::string, 32>& names) {
    names = {};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

std::array<std::string, 32>& Names() {
    static thread_local std::array<std::string, 32> names = [] {  // set per world from build.json
        std::array<std::string, 32> n;
        FillDefaults(n);
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        // Unnamed layers hold empty strings, so without the check an empty name would match layer
        // 3 in the default table.
        if (!name.empty() && names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetNames(const std::vector<std::string>& names) {
    // Starts from the defaults so that names from an earlier list do not linger; a non-empty entry
    // may still replace a default.
    Reset();
    auto& all = Names();
    for (size_t i = 0; i < names.size() && i < all.size(); ++i) {
        if (!names[i].empty()) all[i] = names[i];
    }
}

void Layers::Reset() { FillDefaults(Names()); }

}  // namespace vs
