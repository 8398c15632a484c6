/*
 * Keeps named ints and floats in memory and stores them as one JSON file. Load() replaces the
 * whole state from a path, setters and deletes mark the store dirty when something really changes,
 * and Save() writes a full new file when it is dirty. What Serialize() writes, ParseSave() must
 * accept, so the two have to change together. A file that cannot be read or parsed is renamed
 * aside and the store starts empty. Instance() opens the default file on first use unless Open()
 * came earlier.
 */
#include "engine/save/SaveStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace vs {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kFormat = "veggie-sling-save";
// Serialize() writes this number and ParseSave() demands it. Raising it without still accepting 1
// would push players' existing saves aside as unsupported.
constexpr int kVersion = 1;
constexpr const char* kFileName = "save.json";
// These two names form the save folder, both through SDL and in the fallback. Changing either
// makes earlier saves impossible to find.
constexpr const char* kOrg = "VeggieSling";
constexpr const char* kApp = "VeggieSling";

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// JSON has no NaN or infinity, so those go in as strings; finite values use 9 significant digits, which
// always read back to the same float. to_chars rather than printf keeps the text free of the C locale.
std::string FloatText(float value) {
    if (std::isnan(value)) return "\"nan\"";
    if (std::isinf(value)) return value > 0 ? "\"inf\"" : "\"-inf\"";
    std::array<char, 32> buffer{};
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 9);
    std::string text(buffer.data(), result.ptr);
    // "-0" or "3" would come back as JSON integers, and the integer -0 loses its sign.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    // Worked values: 3 becomes "3.0", 0.5 stays "0.5", and 0.1f becomes "0.100000001".
    return text;
}

// Reads back what FloatText() writes. Integer JSON numbers are accepted too, so a hand-edited 3
// loads as 3.0; other strings and types give no value, and ParseSave() then refuses the file.
std::optional<float> FloatFromJson(const Json& value) {
    if (value.is_number()) {
        const double d = value.get<double>();
        const float f = static_cast<float>(d);
        if (std::isinf(f) && !std::isinf(d)) return std::nullopt;  // out of float range: not written by us
        return f;
    }
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<int32_t> IntFromJson(const Json& value) {
    // Unsigned goes first because the library also counts unsigned values as integers, and one
    // above the int64 range would wrap if read as int64_t. 2147483648 is refused here, one past
    // the largest int32_t.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

// Returns the key escaped and with its quotes, ready to be placed before a colon.
std::string Quoted(const std::string& key) {
    // Keys are program literals (UTF-8); replacing bad bytes beats throwing halfway through a save.
    return Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
}

struct FileRead {
    enum class Status { Ok, Missing, Failed } status;
    std::string text;  // the contents, or why they could not be read
};

FileRead ReadWholeFile(const fs::path& path) {
    using Status = FileRead::Status;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before `ec`, because a missing path can set an error code as well. A missing file is
    // the normal first run, while a failure makes Load() move the file aside.
    if (status.type() == fs::file_type::not_found) return {Status::Missing, {}};
    if (ec) return {Status::Failed, "cannot inspect it: " + ec.message()};
    if (status.type() == fs::file_type::directory) return {Status::Failed, "it is a folder"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {Status::Failed, "cannot open it: " + ErrnoText()};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return {Status::Failed, "cannot read it"};
    return {Status::Ok, std::move(buffer).str()};
}

// Fills `out` from a save file's text, or returns why the text is not a usable save.
std::optional<std::string> ParseSave(const std::string& text,
                                     std::map<std::string, std::variant<int32_t, float>, std::less<>>& out) {
    // An empty file counts as damaged, unlike a missing one.
    if (text.empty()) return "empty file";
    // The last argument turns off exceptions: bad JSON comes back as a discarded value.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "not valid JSON";
    if (!doc.is_object()) return "not a save file";
    const auto format = doc.find("format");
    if (format == doc.end() || *format != kFormat) return "not a save file";
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return "no version";
    if (*version != kVersion) return "unsupported version " + version->dump();
    const auto ints = doc.find("ints");
    const auto floats = doc.find("floats");
    if (ints == doc.end() || !ints->is_object()) return "no \"ints\" object";
    if (floats == doc.end() || !floats->is_object()) return "no \"floats\" object";

    // Entries go straight into `out`, so a failure further on leaves it partly filled. Load()
    // therefore passes a scratch map.
    for (const auto& [key, value] : ints->items()) {
        const auto parsed = IntFromJson(value);
        if (!parsed) return "\"" + key + "\" is not a 32-bit int";
        out[key] = *parsed;
    }
    for (const auto& [key, value] : floats->items()) {
        const auto parsed = FloatFromJson(value);
        if (!parsed) return "\"" + key + "\" is not a float";
        // Keys within one JSON object are unique, so emplace can fail here only when the key
        // already came from "ints".
        if (!out.emplace(key, *parsed).second) return "\"" + key + "\" is both an int and a float";
    }
    return std::nullopt;
}

// write() may take fewer bytes than asked, so the loop goes on from what was accepted and retries
// when a signal interrupts it. On failure errno is left for the caller's message.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Temp file, fsync, rename, fsync of the folder: a crash leaves the old file or the new one, never a mix.
std::optional<std::string> WriteAtomically(const fs::path& path, const std::string& data) {
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create " + folder.string() + ": " + ec.message();

    // The temp file sits beside the target, because rename() replaces a file in one step only
    // within one file system.
    fs::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + temp.string() + ": " + ErrnoText();
    std::optional<std::string> error;
    // Each step runs only if the one before it worked. The data must be flushed before the rename,
    // or a crash could leave the final name on a file whose contents never reached the disk.
    // Messages are built at the failing call, before close() or unlink() can change errno.
    if (!WriteAll(fd, data)) {
        error = "cannot write " + temp.string() + ": " + ErrnoText();
    } else if (::fsync(fd) != 0) {
        error = "cannot flush " + temp.string() + ": " + ErrnoText();
    }
    // The descriptor is closed on every path, but a close error does not replace an earlier and
    // more telling one.
    if (::close(fd) != 0 && !error) error = "cannot close " + temp.string() + ": " + ErrnoText();
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temp.string() + ": " + ErrnoText();
    }
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }

    // The new file is already in place here, so an error from now on means that the rename might
    // not survive a crash. Save() still reports it and stays dirty, so the next call writes again.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return "cannot open " + folder.string() + ": " + ErrnoText();
    // Some file systems cannot sync a folder (EINVAL); the rename is then as durable as it gets.
    if (::fsync(dirFd) != 0 && errno != EINVAL)
        error = "cannot flush " + folder.string() + ": " + ErrnoText();
    ::close(dirFd);
    return error;
}

// True for an absolute folder other than the root itself.
bool IsSensibleDataRoot(const fs::path& root) {
    // Normalising first means "/tmp/.." is seen as the root and refused, while "/data" passes. An
    // empty path is not absolute and fails too.
    return root.is_absolute() && !root.lexically_normal().relative_path().empty();
}

// Takes HOME when it is absolute, then the password database entry for the user. An empty result
// means neither gave an absolute path.
fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/') {
        return entry->pw_dir;
    }
    return {};
}

// The folder SDL would pick with XDG_DATA_HOME unset, which is what the XDG rules say an empty or relative
// value means.
fs::path FallbackPrefFolder() {
    const fs::path home = HomeFolder();
    if (home.empty()) return {};
    fs::path folder = home / ".local" / "share" / kOrg / kApp;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Failure is only a warning: the path is still returned, and WriteAtomically() tries to create
    // the folder again at each save.
    if (ec) Log::Warning("SaveStore: cannot create " + folder.string() + ": " + ec.message());
    return folder;
}

fs::path PrefFolder() {
    // SDL joins XDG_DATA_HOME blindly: an empty one puts the folder at "/VeggieSling/..." (and SDL indexes
    // before the string's start), so the value is checked before SDL sees it.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && !IsSensibleDataRoot(xdg)) {
        Log::Warning(std::string("SaveStore: ignoring XDG_DATA_HOME=\"") + xdg + "\"");
        return FallbackPrefFolder();
    }
    char* pref = SDL_GetPrefPath(kOrg, kApp);
    if (!pref) return FallbackPrefFolder();
    // Copied into a path before SDL_free() releases the string.
    fs::path folder = fs::path(pref).lexically_normal();
    SDL_free(pref);
    // SDL's path ends in a separator, which leaves an empty file name. Dropping it matters for the
    // next check, which climbs exactly two folders: "/x/share/org/app" gives "/x/share", but
    // "/x/share/org/app/" would stop at "/x/share/org".
    if (!folder.has_filename()) folder = folder.parent_path();
    if (!IsSensibleDataRoot(folder.parent_path().parent_path())) return FallbackPrefFolder();
    return folder;
}

// Set once at start-up by the platform (the browser build); read after each write.
void (*afterWrite)() = nullptr;

void AfterWrite() {
    if (afterWrite) afterWrite();
}

}  // namespace

SaveStore::SaveStore(fs::path path) { Load(std::move(path)); }

// Gives the store without opening a file, so that Open() can choose its path before the default
// one is touched.
SaveStore& SaveStore::Storage() {
    static SaveStore store;
    return store;
}

// The game's store; opens the default file on first use so that early readers see saved progress.
SaveStore& SaveStore::Instance() {
    SaveStore& store = Storage();
    // Load() sets opened_ even for an empty path, so a missing data folder is looked up and
    // reported once, not on every access.
    if (!store.opened_) store.Load(DefaultPath());
    return store;
}

// Replaces whatever was loaded; changes not yet saved are dropped.
void SaveStore::Open(const fs::path& path) { Storage().Load(path); }

fs::path SaveStore::DefaultPath() {
    const fs::path folder = PrefFolder();
    if (folder.empty()) {
        Log::Error("SaveStore: no user data folder found; progress will not be saved");
        // An empty path makes a store that works in memory but whose Save() fails once there are
        // changes.
        return {};
    }
    return folder / kFileName;
}

int32_t SaveStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key of the other type is not converted: the caller gets the default and the stored value
    // stays.
    if (const auto* value = std::get_if<int32_t>(&it->second)) return *value;
    Log::Warning("SaveStore: \"" + std::string(key) + "\" holds a float, read as an int; using the default");
    return defaultValue;
}

float SaveStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* value = std::get_if<float>(&it->second)) return *value;
    Log::Warning("SaveStore: \"" + std::string(key) + "\" holds an int, read as a float; using the default");
    return defaultValue;
}

void SaveStore::SetInt(std::string_view key, int32_t value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        const auto* old = std::get_if<int32_t>(&it->second);
        // Writing the same value leaves the store clean, so repeated sets cause no disk write. A
        // float under this key is replaced and does count as a change.
        if (old && *old == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    dirty_ = true;
}

void SaveStore::SetFloat(std::string_view key, float value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Bits, not ==: -0 replacing 0 is a change, and NaN replacing the same NaN is not.
        const auto* old = std::get_if<float>(&it->second);
        if (old && std::bit_cast<uint32_t>(*old) == std::bit_cast<uint32_t>(value)) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    dirty_ = true;
}

bool SaveStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SaveStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void SaveStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool SaveStore::Save() {
    // With nothing to write this succeeds, even when no file is open.
    if (!dirty_) return true;
    if (path_.empty()) {
        Log::Error("SaveStore: no save file is open; progress stays in memory only");
        return false;
    }
    if (const auto error = WriteAtomically(path_, Serialize())) {
        Log::Error("SaveStore: could not save " + path_.string() + ": " + *error);
        return false;
    }
    // Cleared only after a successful write, so a failed save keeps its changes pending for the
    // next call. The hook runs after this, when the new file is in place.
    dirty_ = false;
    AfterWrite();
    return true;
}

void SaveStore::SetAfterWrite(void (*hook)()) { afterWrite = hook; }

void SaveStore::Load(fs::path path) {
    // State is reset before the file is read, so each early return below leaves an empty, clean
    // store bound to the new path.
    path_ = std::move(path);
    values_.clear();
    dirty_ = false;
    opened_ = true;
    if (path_.empty()) return;

    const FileRead file = ReadWholeFile(path_);
    if (file.status == FileRead::Status::Missing) return;
    if (file.status == FileRead::Status::Failed) {
        // Moving the file away keeps the next Save() from overwriting it.
        MoveAside(file.text);
        return;
    }
    // Parsed into a scratch map, so a file that goes wrong halfway contributes none of its values.
    decltype(values_) loaded;
    if (const auto reason = ParseSave(file.text, loaded)) {
        MoveAside(*reason);
        return;
    }
    values_ = std::move(loaded);
}

// Keeps a bad file for inspection under the first free "<file>.broken-<n>" name.
void SaveStore::MoveAside(const std::string& reason) {
    std::error_code ec;
    fs::path target;
    for (int n = 1;; ++n) {
        target = path_;
        target += ".broken-" + std::to_string(n);
        // Looks at the link itself, not its target, so a dangling symlink also counts as a taken
        // name. With ".broken-1" present the next file becomes ".broken-2".
        if (!fs::exists(fs::symlink_status(target, ec))) break;
    }
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("SaveStore: " + path_.string() + " is damaged (" + reason +
                   ") and could not be moved aside (" + ec.message() + "); starting with empty progress");
        return;
    }
    Log::Error("SaveStore: " + path_.string() + " is damaged (" + reason + "); moved it to " +
               target.string() + " and started with empty progress");
    // The rename changed the folder too, so the platform hook runs just as it does after a save.
    AfterWrite();
}

// Builds both sections in one pass. The map is sorted by key, so equal contents give identical
// text whatever order the values were set in.
std::string SaveStore::Serialize() const {
    std::string ints;
    std::string floats;
    for (const auto& [key, value] : values_) {
        std::string& section = std::holds_alternative<int32_t>(value) ? ints : floats;
        // The separator goes before each entry, so no comma trails the last one, which JSON would
        // refuse.
        section += section.empty() ? "\n" : ",\n";
        section += "    " + Quoted(key) + ": ";
        if (const auto* i = std::get_if<int32_t>(&value)) {
            section += std::to_string(*i);
        } else {
            section += FloatText(std::get<float>(value));
        }
    }
    // Only a filled section gets a closing line break; an empty one stays "{}", which ParseSave()
    // needs because both objects must be present.
    if (!ints.empty()) ints += "\n  ";
    if (!floats.empty()) floats += "\n  ";
    return std::string("{\n  \"format\": \"") + kFormat + "\",\n  \"version\": " + std::to_string(kVersion) +
           ",\n  \"ints\": {" + ints + "},\n  \"floats\": {" + floats + "}\n}\n";
}

}  // namespace vs
