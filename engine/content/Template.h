#pragma once

#include <string>

#include "engine/content/FieldCodec.h"

namespace vs {

// A named object template from assets/templates ("@Name" in scene files). Cheap to copy; an empty one
// instantiates nothing.
struct Template {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Template&) const = default;
};

template <>
struct FieldCodec<Template> {
    static bool Read(const nlohmann::json& j, Template& out, LoadContext& ctx);
};

}  // namespace vs
