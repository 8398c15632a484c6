/*
 * Reads a particle setting from JSON, leaving the target untouched on failure. A value that
 * FitsFloat rejects ends in the general message at the bottom; a reversed pair such as [5, 2] gets
 * its own.
 */
#include "engine/render/MinMaxCurve.h"

#include "engine/content/JsonFile.h"

namespace vs {

bool FieldCodec<MinMaxCurve>::Read(const nlohmann::json& j, MinMaxCurve& out, LoadContext& ctx) {
    if (j.is_number() && FitsFloat(j)) {
        out = MinMaxCurve(j.get<float>());
        return true;
    }
    if (j.is_array() && j.size() == 2 && FitsFloat(j[0]) && FitsFloat(j[1])) {
        float a = j[0].get<float>(), b = j[1].get<float>();
        if (a > b) {
            ctx.Fail("expected [min, max] with min <= max, got " + DescribeJson(j));
            return false;
        }
        // Equal bounds such as [2, 2] are accepted and stay in TwoConstants mode.
        out = MinMaxCurve(a, b);
        return true;
    }
    ctx.Fail("expected a number or [min, max], got " + DescribeJson(j));
    return false;
}

}  // namespace vs
