#pragma once

#include <string>

#include "engine/content/FieldCodec.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Ref.h"

namespace vs {

// A listener written in a scene file: {"target": "#id", "call": "Type.Operation", "arg": ...}. Checked when
// the file loads (the object, the component and the operation must exist and the argument must fit).
struct PersistentCall {
    Ref<Component> target;
    std::string operation;
    OpArg arg;

    // Runs the call if its target still exists; false when it is gone.
    bool Invoke() const;
};

template <>
struct FieldCodec<PersistentCall> {
    static bool Read(const nlohmann::json& j, PersistentCall& out, LoadContext& ctx);
};

}  // namespace vs
