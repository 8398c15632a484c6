#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace vs {

// Saved progress: a flat map from a case-sensitive string key to a 32-bit int or a 32-bit float, kept in
// one JSON file. Main thread only; nothing here takes a lock.
//
// Reads and writes touch memory only; Save() makes every write so far durable (a temp file of its own beside
// the real one, fsync, rename over it, fsync the folder), so a crash at any moment leaves either the old or the
// new file. Unsaved writes are lost when the store is destroyed or re-opened. A Batch turns the saves made
// while it lives into one, so that writes which belong together (coins spent and what they bought) reach the
// disk together or not at all.
//
// One game per save: a store holds a lock on "<file>.lock" while it is open. A second process that opens the
// same file reads it but never writes it, and says so, instead of the two overwriting each other's progress.
// A read-only file (no write bit) is read and left as it is; its mode is kept on every save otherwise.
//
// Types: a key holds the type of its last write. Reading it as the other type returns the caller's default
// and logs one warning line per read. Writing it as the other type replaces the value and its type, so the
// last writer wins, as with any other write.
//
// Loading: a missing file is an empty store. A file that was read and is not JSON, is not ours, or holds a
// value of the wrong type is renamed to "<file>.broken-<n>" (never deleted), reported in one error line, and
// the store starts empty. A file that cannot be read (permissions, not a regular file, an I/O error) is
// reported and left where it is; the store starts empty and never writes over it. A symbolic link is read
// and written through: the link stays.
class SaveStore final {
  public:
    // Loads `path`; an empty path gives a store that lives in memory only (Save() then keeps the writes in
    // memory and succeeds).
    explicit SaveStore(std::filesystem::path path);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Saves made while a Batch of this store lives only mark the store for saving; the outermost Batch saves
    // once when it ends. Nest freely.
    class Batch final {
      public:
        explicit Batch(SaveStore& store);
        Batch();  // the game's store
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        SaveStore& store_;
    };

    // The store the game uses. The first call without an earlier Open() opens DefaultPath().
    // The reference stays valid for the whole run, across Open().
    static SaveStore& Instance();
    // Points Instance() at `path` and reloads from it; unsaved writes of the previous file are dropped.
    static void Open(const std::filesystem::path& path);
    // "save.json" in the user's data folder (created if missing); empty if no home folder can be found.
    static std::filesystem::path DefaultPath();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    // Edited or damaged saves must not reach physics or prices: an int outside [min, max] reads as the
    // nearest end, a float that is NaN or outside [min, max] reads as `defaultValue`. Each logs one warning
    // per key until the key is written again.
    int32_t GetIntIn(std::string_view key, int32_t defaultValue, int32_t min, int32_t max) const;
    float GetFloatIn(std::string_view key, float defaultValue, float min, float max) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file if anything changed since the last successful save or load; cheap otherwise.
    // Safe to call at any time. Returns false (and logs one error line) if the file could not be written;
    // the writes stay pending and the next Save() tries again.
    bool Save();

    // Runs after each change the store makes on disk (a save, a damaged file moved aside), on the main
    // thread; the browser build flushes its save folder to IndexedDB there. Null: none.
    static void SetAfterWrite(void (*hook)());
    // Runs each time the game's store (Instance()) is opened, with it; the game settles there what an earlier
    // run left owing. Stores made on their own (tools, tests reading a file) do not run it. Null: none.
    static void SetAfterLoad(void (*hook)(SaveStore&));
    // Tests only: runs just before each rename of a new save over the old one (kill tests stop there).
    static void SetBeforeRenameForTesting(void (*hook)());

    const std::filesystem::path& Path() const { return path_; }
    bool HasUnsavedChanges() const { return dirty_; }
    // Why the last load found no usable progress in an existing file (damaged or unreadable); empty when
    // the file was fine or absent.
    const std::string& loadProblem() const { return loadProblem_; }

  private:
    using Value = std::variant<int32_t, float>;

    SaveStore() = default;
    static SaveStore& Storage();
    void Load(std::filesystem::path path);
    void LoadFile();
    void MoveAside(const std::string& reason);
    void Lock();
    void Unlock();
    void WarnOnce(std::string_view key, const std::string& text) const;
    std::string Serialize() const;

    std::filesystem::path path_;
    std::filesystem::path target_;  // path_ with symbolic links followed
    std::string keepOut_;           // set when path_ exists but could not be read: never write over it
    std::string loadProblem_;
    std::map<std::string, Value, std::less<>> values_;
    mutable std::set<std::string, std::less<>> warned_;  // keys whose out-of-range value was reported
    int lockFd_ = -1;
    int batchDepth_ = 0;
    bool dirty_ = false;
    bool opened_ = false;
};

// Renames a file that was read and found broken to the first free "<file>.broken-<n>"; true with the new
// name in `movedToOrWhy`, or false with the reason.
bool MoveBrokenFileAside(const std::filesystem::path& file, std::string& movedToOrWhy);

// Writes `data` to `path` the way the store saves: a temp file of its own, flush, rename, flush of the folder.
// The reason when it failed (the old file, if any, is then untouched).
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, const std::string& data);

// The user's data folder for saves and settings (SDL's pref path with the XDG_DATA_HOME guard), or empty
// when there is none. Created if missing.
std::filesystem::path UserDataFolder();

}  // namespace vs
