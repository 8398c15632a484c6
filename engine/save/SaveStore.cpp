#include "engine/save/SaveStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/content/JsonFile.h"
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

// Fills `out` from a save file's text, or returns why the text is not a usable save.
std::optional<std::string> ParseSave(const std::string& text,
                                     std::map<std::string, std::variant<int32_t, float>, std::less<>>& out) {
    if (text.empty()) return "empty file";
    Json doc;
    std::string error;
    if (!ParseJsonStrict(text, "save", doc, error)) return error.substr(std::string("save: ").size());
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

    for (const auto& [key, value] : ints->items()) {
        const auto parsed = IntFromJson(value);
        if (!parsed) return "\"" + ClipForMessage(key) + "\" is not a 32-bit int";
        out[key] = *parsed;
    }
    for (const auto& [key, value] : floats->items()) {
        const auto parsed = FloatFromJson(value);
        if (!parsed) return "\"" + ClipForMessage(key) + "\" is not a float";
        if (!out.emplace(key, *parsed).second) return "\"" + ClipForMessage(key) + "\" is both an int and a float";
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

// Set by kill tests; called just before a new save replaces the old one.
void (*beforeRename)() = nullptr;

// A temp file of this write's own (two writers never share one), fsync, rename, fsync of the folder: a crash
// leaves the old file or the new one, never a mix. The new file keeps the old one's permissions.
std::optional<std::string> WriteAtomically(const fs::path& path, const std::string& data) {
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create " + folder.string() + ": " + ec.message();

    std::string pattern = path.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    const fs::path temp = pattern;
    if (fd < 0) return "cannot create " + temp.string() + ": " + ErrnoText();
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    std::optional<std::string> error;
    if (::fchmod(fd, mode) != 0) {
        error = "cannot set the mode of " + temp.string() + ": " + ErrnoText();
    } else if (!WriteAll(fd, data)) {
        error = "cannot write " + temp.string() + ": " + ErrnoText();
    } else if (::fsync(fd) != 0) {
        error = "cannot flush " + temp.string() + ": " + ErrnoText();
    }
    if (::close(fd) != 0 && !error) error = "cannot close " + temp.string() + ": " + ErrnoText();
    if (!error && beforeRename) beforeRename();
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temp.string() + ": " + ErrnoText();
    }
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }

    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return "cannot open " + folder.string() + ": " + ErrnoText();
    // Some file systems cannot sync a folder (EINVAL); the rename is then as durable as it gets.
    if (::fsync(dirFd) != 0 && errno != EINVAL)
        error = "cannot flush " + folder.string() + ": " + ErrnoText();
    ::close(dirFd);
    return error;
}

// A file nobody may write (no write bit at all): root could still replace it, and the player meant it kept.
bool IsReadOnly(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

// The file a save path stands for: a symbolic link is written through, so the link stays a link.
// A link to a file not yet written (the first save) counts too.
fs::path ThroughLinks(const fs::path& path) {
    fs::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (current.empty() || !fs::is_symlink(fs::symlink_status(current, ec))) return current;
        fs::path target = fs::read_symlink(current, ec);
        if (ec) return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;  // a loop of links: opening it fails and says so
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
void (*afterLoad)(SaveStore&) = nullptr;

void AfterWrite() {
    if (afterWrite) afterWrite();
}

}  // namespace

bool MoveBrokenFileAside(const fs::path& file, std::string& movedToOrWhy) {
    std::error_code ec;
    fs::path target;
    for (int n = 1;; ++n) {
        target = file;
        target += ".broken-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(target, ec))) break;
    }
    fs::rename(file, target, ec);
    movedToOrWhy = ec ? ec.message() : target.string();
    return !ec;
}

fs::path UserDataFolder() { return PrefFolder(); }

std::optional<std::string> WriteFileAtomically(const fs::path& path, const std::string& data) {
    std::optional<std::string> error = WriteAtomically(ThroughLinks(path), data);
    if (!error) AfterWrite();
    return error;
}

SaveStore::SaveStore(fs::path path) { Load(std::move(path)); }

SaveStore::~SaveStore() { Unlock(); }

SaveStore::Batch::Batch(SaveStore& store) : store_(store) { ++store_.batchDepth_; }
SaveStore::Batch::Batch() : Batch(SaveStore::Instance()) {}
SaveStore::Batch::~Batch() {
    if (--store_.batchDepth_ == 0) store_.Save();
}

// Advisory, held by this process while the store is open (fcntl locks belong to the process, so two stores of
// one process on the same file do not shut each other out). Where no lock can be taken at all (a read-only
// folder, a file system without locks) the store goes on without one.
void SaveStore::Lock() {
#ifndef __EMSCRIPTEN__
    if (target_.empty()) return;
    fs::path lockPath = target_;
    lockPath += ".lock";
    std::error_code ec;
    if (lockPath.has_parent_path()) fs::create_directories(lockPath.parent_path(), ec);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &lock) == 0) {
        lockFd_ = fd;
        return;
    }
    const int why = errno;
    std::string holder;
    if ((why == EACCES || why == EAGAIN) && ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK) {
        holder = " (process " + std::to_string(lock.l_pid) + ")";
    }
    ::close(fd);
    if (why != EACCES && why != EAGAIN) return;
    keepOut_ = "it is in use by another running game" + holder;
    Log::Error("SaveStore: " + path_.string() + " is in use by another running game" + holder +
               "; this one plays on without saving");
#endif
}

void SaveStore::Unlock() {
    if (lockFd_ < 0) return;
    ::close(lockFd_);
    lockFd_ = -1;
}

void SaveStore::WarnOnce(std::string_view key, const std::string& text) const {
    if (warned_.find(key) != warned_.end()) return;
    warned_.emplace(key);
    Log::Warning("SaveStore: \"" + ClipForMessage(key) + "\" " + text);
}

SaveStore& SaveStore::Storage() {
    static thread_local SaveStore store;
    return store;
}

// The game's store; opens the default file on first use so that early readers see saved progress.
SaveStore& SaveStore::Instance() {
    SaveStore& store = Storage();
    if (!store.opened_) {
        store.Load(DefaultPath());
        if (afterLoad) afterLoad(store);
    }
    return store;
}

void SaveStore::Open(const fs::path& path) {
    Storage().Load(path);
    if (afterLoad) afterLoad(Storage());
}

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
    if (const auto w = warned_.find(key); w != warned_.end()) warned_.erase(w);
    const auto it = values_.find(key);
    if (it != values_.end()) {
        const auto* old = std::get_if<int32_t>(&it->second);
        if (old && *old == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    dirty_ = true;
}

void SaveStore::SetFloat(std::string_view key, float value) {
    if (const auto w = warned_.find(key); w != warned_.end()) warned_.erase(w);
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

int32_t SaveStore::GetIntIn(std::string_view key, int32_t defaultValue, int32_t min, int32_t max) const {
    const int32_t value = GetInt(key, defaultValue);
    if (value >= min && value <= max) return value;
    const int32_t nearest = value < min ? min : max;
    WarnOnce(key, "holds " + std::to_string(value) + ", outside " + std::to_string(min) + ".." +
                      std::to_string(max) + "; reading it as " + std::to_string(nearest));
    return nearest;
}

float SaveStore::GetFloatIn(std::string_view key, float defaultValue, float min, float max) const {
    const float value = GetFloat(key, defaultValue);
    if (value >= min && value <= max) return value;  // false for NaN
    WarnOnce(key, "holds " + FloatText(value) + ", outside " + FloatText(min) + ".." + FloatText(max) +
                      "; using the default " + FloatText(defaultValue));
    return defaultValue;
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
    if (!dirty_) return true;
    if (batchDepth_ > 0) return true;  // the batch's end saves
    if (path_.empty()) {
        // A store meant to live in memory (headless runs, tests): nothing is lost that was to be kept.
        dirty_ = false;
        return true;
    }
    if (!keepOut_.empty()) {
        Log::Error("SaveStore: not saving over " + path_.string() + ": " + keepOut_ +
                   "; progress stays in memory only");
        return false;
    }
    if (const auto error = WriteAtomically(target_, Serialize())) {
        Log::Error("SaveStore: could not save " + path_.string() + ": " + *error);
        return false;
    }
    dirty_ = false;
    AfterWrite();
    return true;
}

void SaveStore::SetAfterWrite(void (*hook)()) { afterWrite = hook; }
void SaveStore::SetAfterLoad(void (*hook)(SaveStore&)) { afterLoad = hook; }
void SaveStore::SetBeforeRenameForTesting(void (*hook)()) { beforeRename = hook; }

void SaveStore::Load(fs::path path) {
    Unlock();
    path_ = std::move(path);
    target_ = ThroughLinks(path_);
    values_.clear();
    warned_.clear();
    dirty_ = false;
    opened_ = true;
    keepOut_.clear();
    loadProblem_.clear();
    LoadFile();
}

void SaveStore::LoadFile() {
    if (path_.empty()) return;

    std::string text, error;
    switch (ReadFileCapped(target_, text, error)) {
        case FileReadStatus::Missing: Lock(); return;
        case FileReadStatus::Unreadable:
            // Not known to be broken (a permission, a device, an I/O error): it stays where it is, untouched,
            // and is never overwritten by this run.
            keepOut_ = "it could not be read (" + error + ")";
            loadProblem_ = path_.string() + " could not be read (" + error + ")";
            Log::Error("SaveStore: " + loadProblem_ + "; playing with empty progress that will not be saved");
            return;
        case FileReadStatus::TooLarge:
            Lock();
            if (keepOut_.empty()) MoveAside(error);
            return;
        case FileReadStatus::Ok: break;
    }
    Lock();
    decltype(values_) loaded;
    if (const auto reason = ParseSave(text, loaded)) {
        // Another running game's file is not ours to move; it only reads as empty here.
        if (keepOut_.empty()) MoveAside(*reason);
        return;
    }
    values_ = std::move(loaded);
    if (keepOut_.empty() && IsReadOnly(target_)) {
        keepOut_ = "it is read-only";
        Log::Warning("SaveStore: " + path_.string() + " is read-only; it is kept as it is and this run's "
                     "progress will not be saved");
    }
}

// Keeps a bad file for inspection under the first free "<file>.broken-<n>" name.
void SaveStore::MoveAside(const std::string& reason) {
    loadProblem_ = path_.string() + " is damaged (" + reason + ")";
    std::string moved;
    if (!MoveBrokenFileAside(target_, moved)) {
        Log::Error("SaveStore: " + loadProblem_ + " and could not be moved aside (" + moved +
                   "); starting with empty progress");
        return;
    }
    Log::Error("SaveStore: " + loadProblem_ + "; moved it to " + moved + " and started with empty progress");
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
