#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace vs {

// Saved progress: a flat map from a case-sensitive string key to a 32-bit int or a 32-bit float, kept in
// one JSON file. Main thread only; nothing here takes a lock.
//
// Reads and writes touch memory only; Save() makes every write so far durable (temp file beside the real one,
// fsync, rename over it, fsync the folder), so a crash at any moment leaves either the old or the new file.
// Unsaved writes are lost when the store is destroyed or re-opened.
//
// Types: a key holds the type of its last write. Reading it as the other type returns the caller's default
// and logs one warning line per read. Writing it as the other type replaces the value and its type, so the
// last writer wins, as with any other write.
//
// Loading: a missing file is an empty store. A file that cannot be read, is not JSON, is not ours, or holds a
// value of the wrong type is renamed to "<file>.broken-<n>" (never deleted), reported in one error line, and
// the store starts empty.
class SaveStore final {
  public:
    // Loads `path`; an empty path gives a store that lives in memory only (Save() then fails).
    explicit SaveStore(std::filesystem::path path);
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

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

    const std::filesystem::path& Path() const { return path_; }
    bool HasUnsavedChanges() const { return dirty_; }

  private:
    using Value = std::variant<int32_t, float>;

    SaveStore() = default;
    static SaveStore& Storage();
    void Load(std::filesystem::path path);
    void MoveAside(const std::string& reason);
    std::string Serialize() const;

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool opened_ = false;
};

}  // namespace vs
