/*
 * Turns JSON values into numbers, booleans, strings, vectors, colours and object references. Each
 * reader checks the kind and range of the value before it assigns, so a refused value leaves the
 * target as it was. Refusals of kind or range go to the load context with a short rendering of the
 * value from DescribeJson. The two vector types and array colours share ReadFloats, which differs
 * per caller only in the allowed length and the wording of the message.
 */
#include "engine/content/FieldCodec.h"

#include "engine/content/JsonFile.h"

#include <cmath>
#include <cxxabi.h>
#include <limits>

namespace vs {

namespace {

// Cuts before quoting, so a huge string is never escaped whole. The cut counts bytes and may split
// a UTF-8 character; the replace handler makes dump substitute a replacement character there
// instead of throwing.
std::string QuotedPrefix(const std::string& text, std::size_t max) {
    std::string cut = text.size() > max ? text.substr(0, max) : text;
    return nlohmann::json(cut).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Compact JSON of `value`, written only until `out` passes `budget` bytes: a rejected value may be megabytes
// long or thousands of levels deep, and a message needs its first few characters. Each level adds a byte
// before it descends, so the recursion is as shallow as the budget.
void DumpPrefix(const nlohmann::json& value, std::string& out, std::size_t budget) {
    if (out.size() > budget) return;
    if (value.is_object()) {
        out += '{';
        for (auto it = value.begin(); it != value.end() && out.size() <= budget; ++it) {
            if (it != value.begin()) out += ',';
            out += QuotedPrefix(it.key(), budget);
            out += ':';
            DumpPrefix(it.value(), out, budget);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (auto it = value.begin(); it != value.end() && out.size() <= budget; ++it) {
            if (it != value.begin()) out += ',';
            DumpPrefix(*it, out, budget);
        }
        out += ']';
    } else if (value.is_string()) {
        out += QuotedPrefix(value.get_ref<const std::string&>(), budget);
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string DescribeJson(const nlohmann::json& value) {
    std::string text;
    DumpPrefix(value, text, 40);
    // DumpPrefix may overshoot its budget by one key or string, so the text is clipped again.
    // Exactly 40 bytes stay whole; 41 or more become at most 37 bytes and "...".
    return ClipForMessage(text, 40);
}

std::string TypeNameForMessages(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler returns a malloc'ed buffer that the caller owns. It is freed only after `name`
    // has copied it, and free accepts the null left by a failed call.
    std::free(demangled);
    if (name.rfind("vs::", 0) == 0) name = name.substr(4);
    return name;
}

bool ReadNumber(const nlohmann::json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.Fail("expected a number, got " + DescribeJson(j));
        return false;
    }
    out = j.get<double>();
    return true;
}

bool FieldCodec<int>::Read(const nlohmann::json& j, int& out, LoadContext& ctx) {
    // The check runs in long long, so the cast below cannot lose bits. A number written as 3.0 is
    // a float in JSON and is refused, although its value is whole.
    auto value = IntegerIn(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!value) {
        ctx.Fail("expected an integer, got " + DescribeJson(j));
        return false;
    }
    out = static_cast<int>(*value);
    return true;
}

bool FieldCodec<float>::Read(const nlohmann::json& j, float& out, LoadContext& ctx) {
    double d;
    if (!ReadNumber(j, d, ctx)) return false;
    // A number past the float range would arrive as infinity.
    if (!FitsFloat(j)) {
        ctx.Fail("number out of range " + DescribeJson(j));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) {
        ctx.Fail("expected true or false, got " + DescribeJson(j));
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) {
        ctx.Fail("expected a string, got " + DescribeJson(j));
        return false;
    }
    out = j.get<std::string>();
    return true;
}

namespace {
// Fills `out` from an array of minCount to maxCount numbers. Kinds and ranges of all elements are
// checked before the first write. Slots past the end of a shorter array keep the values the caller
// put there, which is how optional components get their defaults.
bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                const char* what) {
    bool ok = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
    if (ok) {
        for (const auto& v : j) ok = ok && v.is_number();
    }
    if (!ok) {
        ctx.Fail(std::string("expected ") + what + ", got " + DescribeJson(j));
        return false;
    }
    for (const auto& v : j) {
        if (!FitsFloat(v)) {
            ctx.Fail("number out of range " + DescribeJson(v));
            return false;
        }
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    return true;
}
}  // namespace

bool FieldCodec<Vector2>::Read(const nlohmann::json& j, Vector2& out, LoadContext& ctx) {
    float v[2] = {0, 0};
    if (!ReadFloats(j, v, 2, 2, ctx, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vector3>::Read(const nlohmann::json& j, Vector3& out, LoadContext& ctx) {
    float v[3] = {0, 0, 0};
    // [x, y] is enough: z then stays at the 0 set above.
    if (!ReadFloats(j, v, 2, 3, ctx, "[x, y] or [x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

// Colours are [r, g, b(, a)] in 0..1 or "#rrggbb(aa)".
bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The length and digit checks come first because stoi throws on text without digits and
        // would accept a sign or leading space.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.f; };
            // "#ff8000" reads ff, 80 and 00 at offsets 1, 3 and 5, giving 1, 128/255 (about 0.502)
            // and 0; with no fourth pair, alpha is 1.
            out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
            return true;
        }
        ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + DescribeJson(j));
        return false;
    }
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, 3, 4, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldCodec<Ref<GameObject>>::Read(const nlohmann::json& j, Ref<GameObject>& out, LoadContext& ctx) {
    // An explicit null is a valid value that clears the reference, unlike a wrong kind of value,
    // which fails.
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) {
        ctx.Fail("expected an object reference \"#id\", got " + DescribeJson(j));
        return false;
    }
    GameObject* go = ctx.ResolveObject(j.get<std::string>());
    if (!go) return false;
    out = go;
    return true;
}

}  // namespace vs
