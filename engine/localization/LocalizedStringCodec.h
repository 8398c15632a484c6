#pragma once

#include "engine/content/FieldCodec.h"
#include "engine/localization/LocalizedString.h"

namespace vs {

// Scene files write a localised string as {"table": "MyStringTable", "entry": "Score"} (optionally with
// "arguments": [...]) or as the short form "MyStringTable/Score".
template <>
struct FieldCodec<LocalizedString> {
    static bool Read(const nlohmann::json& j, LocalizedString& out, LoadContext& ctx);
};

}  // namespace vs
