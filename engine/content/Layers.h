#pragma once

#include <string>
#include <vector>

namespace vs {

// The 32 object layers by name. The first ones are fixed; build.json may name more.
class Layers final {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void SetNames(const std::vector<std::string>& names);  // index = layer; empty entries unnamed
    static void Reset();
};

}  // namespace vs
