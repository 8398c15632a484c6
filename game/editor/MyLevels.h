#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vs {

class World;

// One entry of the player's levels folder.
struct MyLevelInfo {
    std::string id;    // the file stem: letters, digits, '-' and '_' only
    std::string name;  // the level's own name (from its scene)
    bool finished = false;
};

// The player's own levels: "<data folder>/levels/<id>.json", each a scene file that the strict loader reads
// like a shipped level, and "<id>.proof" beside it, the hash of the scene text a proof was made for. Main
// thread only.
//
// A level file that fails the loader is moved aside to "<file>.broken-<n>" with one warning and left out of
// the list; the others are still listed. Writes are atomic (temp file, flush, rename) and checked.
// An empty folder keeps the levels in memory only (headless runs and tools without a data folder).
class MyLevels final {
  public:
    static constexpr size_t kMaxFileBytes = 1u << 20;

    explicit MyLevels(std::filesystem::path folder);

    // The game's: "levels" beside the SaveStore's file (in memory when the store is).
    static MyLevels& ForGame();

    const std::filesystem::path& folder() const { return folder_; }

    // Every level that loads as an editor level, sorted by id. `world` runs the strict loader.
    std::vector<MyLevelInfo> List(World& world);
    // Writes the level of `sceneText` under `id` (a new id from the level's name when `id` is empty); returns
    // the id or nothing with the reason. What is written is the editor's own scene of that level
    // (EditorLevel::FromSceneText, then ToSceneText; the same text for a scene the editor made): Load gives it
    // back, and a proof is made for that text. A text that is no editor level, or that the loader refuses, is
    // not written. Saving a changed scene drops its "finished" flag.
    std::optional<std::string> Save(World& world, const std::string& id, const std::string& sceneText,
                                    std::string* error = nullptr);
    std::optional<std::string> Load(const std::string& id, std::string* error = nullptr) const;
    bool Delete(const std::string& id, std::string* error = nullptr);
    bool Export(const std::string& id, const std::filesystem::path& to, std::string* error = nullptr) const;
    // Reads a scene from any file, checks it with the loader, saves it as a new level; returns its id.
    std::optional<std::string> Import(World& world, const std::filesystem::path& from, std::string* error = nullptr);

    // Marks `id` finished only when `proofHash` is the hash of its current scene text (SceneHash).
    bool MarkFinished(const std::string& id, uint64_t proofHash, std::string* error = nullptr);
    bool IsFinished(const std::string& id) const;

    // The hash a proof is tied to (FNV-1a, 64 bits, of the exact text).
    static uint64_t SceneHash(const std::string& sceneText);
    static bool IsLevelId(const std::string& id);

  private:
    std::optional<std::string> Read(const std::string& id, const char* extension, std::string* error) const;
    bool Write(const std::string& id, const char* extension, const std::string& data, std::string* error);
    bool Remove(const std::string& id, const char* extension, std::string* error);
    std::string NewId(const std::string& name) const;
    std::vector<std::string> Ids() const;

    struct Checked {
        uint64_t hash;
        std::string name;
    };

    std::filesystem::path folder_;
    std::map<std::string, std::string> memory_;  // "<id>.<ext>" -> contents, when folder_ is empty
    std::map<std::string, Checked> checked_;     // levels whose text passed the loader, by id
};

// True when `text` builds as a scene in `world` through the strict loader (nothing is woken); the loader's
// message in `error` otherwise.
bool CheckSceneText(World& world, const std::string& text, const std::string& label, std::string* error);

}  // namespace vs
