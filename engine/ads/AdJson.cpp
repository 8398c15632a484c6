/*
 * Checks parsed JSON one value at a time against an expected type and range, and turns the first
 * mismatch into a "place: reason" message. ParseFile reads the text and hands it to ParseText; the
 * caller then walks the tree, using Object for each level's keys and the typed readers for the
 * values. Float and Int go through Number, so range checking lives in one place. No state is kept
 * between calls.
 */
#include "engine/ads/AdJson.h"

#include <cmath>
#include <sstream>

#include "engine/content/JsonFile.h"

namespace vs::adjson {

namespace {
// The message in ParseFile spells this limit out as "1 MiB", so change both together.
constexpr std::size_t kMaxBytes = 1 << 20;

// Names only the type, which keeps the file's values out of error messages.
const char* KindOf(const nlohmann::json& j) {
    if (j.is_object()) return "an object";
    if (j.is_array()) return "a list";
    if (j.is_string()) return "a text";
    if (j.is_boolean()) return "true or false";
    if (j.is_number()) return "a number";
    return "null";
}

// Returns false so that a reader can set the message and leave in one statement.
bool Fail(std::string& error, const std::string& where, const std::string& reason) {
    error = where + ": " + reason;
    return false;
}
}  // namespace

// Through the reader every other file uses: duplicate keys, numbers beyond a double and the like are refused
// with a message instead of an exception.
bool ParseText(const std::string& text, const std::string& name, nlohmann::json& out, std::string& error) {
    return ParseJsonStrict(text, name, out, error);
}

bool ParseFile(const std::string& path, nlohmann::json& out, std::string& error) {
    std::string text;
    switch (ReadFileCapped(path, text, error, kMaxBytes)) {
        case FileReadStatus::Ok: return ParseText(text, path, out, error);
        case FileReadStatus::TooLarge: return Fail(error, path, "larger than 1 MiB");
        // `error` stays as ReadFileCapped left it.
        default: return false;
    }
}

// Absent keys are not reported, so the caller must check for required ones itself.
bool Object(const nlohmann::json& j, const std::string& where, std::initializer_list<const char*> allowed,
            std::string& error) {
    if (!j.is_object()) return Fail(error, where, std::string("expected an object, got ") + KindOf(j));
    for (const auto& item : j.items()) {
        bool known = false;
        for (const char* key : allowed) known = known || item.key() == key;
        if (!known) {
            std::string list;
            for (const char* key : allowed) list += (list.empty() ? "" : ", ") + std::string(key);
            // Keys have no length limit here: one of 41 bytes is shown as its first 40 and "...".
            std::string key = item.key().size() > 40 ? item.key().substr(0, 40) + "..." : item.key();
            return Fail(error, where, "unknown key \"" + key + "\" (allowed: " + list + ")");
        }
    }
    return true;
}

bool String(const nlohmann::json& j, const std::string& where, std::string& out, std::string& error) {
    if (!j.is_string()) return Fail(error, where, std::string("expected a text, got ") + KindOf(j));
    // `out` is assigned before the length check, so it is meaningful only when true is returned.
    out = j.get<std::string>();
    if (out.size() > 256) return Fail(error, where, "longer than 256 bytes");
    return true;
}

bool Bool(const nlohmann::json& j, const std::string& where, bool& out, std::string& error) {
    if (!j.is_boolean()) return Fail(error, where, std::string("expected true or false, got ") + KindOf(j));
    out = j.get<bool>();
    return true;
}

bool Number(const nlohmann::json& j, const std::string& where, double min, double max, double& out,
            std::string& error) {
    if (!j.is_number()) return Fail(error, where, std::string("expected a number, got ") + KindOf(j));
    double v = j.get<double>();
    // NaN compares false with both bounds, hence the separate finiteness test. Both bounds are
    // inclusive.
    if (!std::isfinite(v) || v < min || v > max) {
        std::ostringstream range;
        range << "must lie in [" << min << ", " << max << "]";
        return Fail(error, where, range.str());
    }
    out = v;
    return true;
}

bool Float(const nlohmann::json& j, const std::string& where, float min, float max, float& out, std::string& error) {
    double v = 0;
    if (!Number(j, where, min, max, v, error)) return false;
    // The bounds are floats themselves, so rounding an accepted double cannot carry it past them.
    out = static_cast<float>(v);
    return true;
}

bool Int(const nlohmann::json& j, const std::string& where, int min, int max, int& out, std::string& error) {
    // The test is on how the number was written: 3 passes, 3.0 is refused.
    if (!j.is_number_integer()) return Fail(error, where, std::string("expected a whole number, got ") + KindOf(j));
    double v = 0;
    // The range is checked as a double before narrowing, so 5000000000 is refused instead of
    // wrapping.
    if (!Number(j, where, min, max, v, error)) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace vs::adjson
