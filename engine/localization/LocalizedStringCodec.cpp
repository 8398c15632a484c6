/*
 * Decodes a localised string from either scene-file form. `out` is assigned only once the whole
 * value has been accepted, so a rejected one leaves it as it was.
 */
#include "engine/localization/LocalizedStringCodec.h"

#include "engine/content/JsonFile.h"

namespace vs {

bool FieldCodec<LocalizedString>::Read(const nlohmann::json& j, LocalizedString& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        size_t slash = s.find('/');
        // Both halves must be non-empty, so "/Score" and "UI/" are rejected. Only the first slash
        // splits: "UI/Menu/Play" gives table "UI" and entry "Menu/Play".
        if (slash == std::string::npos || slash == 0 || slash + 1 == s.size()) {
            ctx.Fail("expected \"Table/Entry\", got " + DescribeJson(j));
            return false;
        }
        out = LocalizedString(s.substr(0, slash), s.substr(slash + 1));
        return true;
    }
    if (!j.is_object() || !j.contains("table") || !j.contains("entry")) {
        ctx.Fail("expected {\"table\": ..., \"entry\": ...}, got " + DescribeJson(j));
        return false;
    }
    LocalizedString value;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = true;
        if (it.key() == "table") ok = FieldCodec<std::string>::Read(it.value(), value.table, ctx);
        else if (it.key() == "entry") ok = FieldCodec<std::string>::Read(it.value(), value.entry, ctx);
        else if (it.key() == "arguments") ok = FieldCodec<std::vector<std::string>>::Read(it.value(), value.arguments, ctx);
        else {
            // A misspelt key such as "args" fails the read instead of being dropped silently.
            ctx.Fail("unknown localised-string field '" + ClipForMessage(it.key()) + "'");
            return false;
        }
        if (!ok) return false;
    }
    out = std::move(value);
    return true;
}

}  // namespace vs
