#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vs {

// The one way every loader (scenes, templates, build.json, string tables, animation controllers, input
// timelines, replays, saves, settings) turns bytes into JSON. Total: any byte sequence gives either a
// document or one error line with the file, the place and the reason; no exception escapes.

// Every file we ship or write is far below this; a larger one is refused unread (a loader must never read
// /dev/zero forever).
inline constexpr std::size_t kMaxJsonFileBytes = 4u << 20;
// Deeper documents are refused while parsing, so that nothing recursive (dump, copy, compare) can overflow
// the stack later. The deepest shipped file nests 15 levels.
inline constexpr int kMaxJsonDepth = 128;

enum class FileReadStatus {
    Ok,
    Missing,     // no such file (a save or a settings file that was never written)
    Unreadable,  // exists but cannot be read: permissions, a folder, a device or pipe, an I/O error
    TooLarge,    // a regular file larger than the cap; read no further than the cap
};

// Reads a whole regular file of at most `maxBytes`. On anything but Ok, `error` says why, starting with the
// path.
FileReadStatus ReadFileCapped(const std::filesystem::path& path, std::string& out, std::string& error,
                              std::size_t maxBytes = kMaxJsonFileBytes);

// Strict JSON: refuses duplicate keys, NUL bytes anywhere (the parser would stop at one and ignore the
// rest), numbers beyond a double, nesting deeper than kMaxJsonDepth and anything after the value. The error
// reads "<label>: malformed JSON: <reason> at line L, column C" or "... at /json/pointer".
bool ParseJsonStrict(std::string_view text, const std::string& label, nlohmann::json& out, std::string& error);

// Both: a file that is missing, unreadable, too large or not strict JSON gives false and the error.
bool LoadJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error);

// The value of a JSON integer within [min, max]; nullopt for anything else (a float, a string, an integer
// out of range, however large).
std::optional<long long> IntegerIn(const nlohmann::json& j, long long min, long long max);
// A JSON number that reads as a finite float (beyond the float range it would become infinity).
bool FitsFloat(const nlohmann::json& j);
// The number as a float when it fits one and lies within [-limit, limit].
std::optional<float> FloatWithin(const nlohmann::json& j, float limit);

// Text for messages, never longer than about `max` bytes however long the input: a name or key from a file
// may be megabytes long.
std::string ClipForMessage(std::string_view text, std::size_t max = 40);

}  // namespace vs
