/*
 * Keeps the player's levels as pairs of entries named by id: the scene text and, once finished, a
 * proof holding that text's hash. Read, Write and Remove hide whether entries are files in a
 * folder or, when the folder is empty, strings in a map. Scene text is written only by Save, which
 * Import also goes through, so what is stored has been parsed, rebuilt and validated. A level
 * counts as finished only while its proof matches the current text, and changing the text
 * therefore undoes it. List also keeps a cache of texts that passed, keyed by id and compared by
 * hash.
 */
#include "game/editor/MyLevels.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/content/JsonFile.h"
#include "engine/content/Validator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/save/SaveStore.h"
#include "game/editor/EditorLevel.h"

namespace vs {

namespace fs = std::filesystem;

namespace {

constexpr const char* kScene = ".json";
constexpr const char* kProof = ".proof";

// Returns false so a caller can report and leave in one statement; `error` may be null.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The same for functions returning an optional: nullopt_t converts to an optional of whatever
// type.
std::nullopt_t Refuse(std::string* error, const std::string& why) {
    Fail(error, why);
    return std::nullopt;
}

std::string HashText(uint64_t hash) {
    // Sixteen hex digits and the terminator fit in 24. Zero padding keeps the length fixed: 255
    // becomes "00000000000000ff".
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, hash);
    return buf;
}

// The level's own name: the editor keeps it on the object "editorLevel"; any other scene has none.
std::string LevelName(const std::string& text) {
    nlohmann::json doc;
    std::string error;
    if (!ParseJsonStrict(text, "level", doc, error) || !doc.is_object() || !doc.contains("objects")) return {};
    for (const auto& o : doc["objects"]) {
        // Each contains() must come before its lookup: operator[] on a const object requires the
        // key to exist.
        if (o.is_object() && o.contains("id") && o["id"] == "editorLevel" && o.contains("name") && o["name"].is_string()) {
            return o["name"].get<std::string>();
        }
    }
    return {};
}

}  // namespace

bool CheckSceneText(World& world, const std::string& text, const std::string& label, std::string* error) {
    // The size is tested before validation, so an oversized text is not parsed at all.
    if (text.size() > MyLevels::kMaxFileBytes) return Fail(error, label + ": larger than a level may be");
    const std::vector<std::string> problems = ValidateSceneText(world, label, text);
    if (problems.empty()) return true;
    // Only the first problem is passed on, as the message has room for one reason.
    return Fail(error, problems.front());
}

MyLevels::MyLevels(fs::path folder) : folder_(std::move(folder)) {}

// One store per thread, compared with the save path on each call. When the path has changed, the
// store is replaced, and its in-memory levels and check cache go with it; references obtained
// earlier then see the new store.
MyLevels& MyLevels::ForGame() {
    static thread_local MyLevels levels{{}};
    const fs::path& save = SaveStore::Instance().Path();
    const fs::path folder = save.empty() ? fs::path() : save.parent_path() / "levels";
    if (levels.folder_ != folder) levels = MyLevels(folder);
    return levels;
}

// 64-bit FNV-1a over the bytes. Proof files hold its result, so changing the constants or the
// order of xor and multiply would make existing proofs stop matching.
uint64_t MyLevels::SceneHash(const std::string& sceneText) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : sceneText) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Ids become file names, so dots, slashes and spaces are excluded, which keeps a path built from
// an id inside the folder.
bool MyLevels::IsLevelId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// The id is checked before it is joined to the folder. `extension` selects the scene or the proof,
// and both storage modes use the same "<id><extension>" key.
std::optional<std::string> MyLevels::Read(const std::string& id, const char* extension, std::string* error) const {
    if (!IsLevelId(id)) return Refuse(error, "\"" + ClipForMessage(id) + "\" is not a level id");
    if (folder_.empty()) {
        const auto it = memory_.find(id + extension);
        if (it == memory_.end()) return Refuse(error, "no level " + id);
        return it->second;
    }
    std::string text, problem;
    switch (ReadFileCapped(folder_ / (id + extension), text, problem, kMaxFileBytes)) {
        case FileReadStatus::Ok: return text;
        case FileReadStatus::Missing: return Refuse(error, "no level " + id);
        default: return Refuse(error, problem);
    }
}

bool MyLevels::Write(const std::string& id, const char* extension, const std::string& data, std::string* error) {
    if (folder_.empty()) {
        memory_[id + extension] = data;
        return true;
    }
    if (const auto problem = WriteFileAtomically(folder_ / (id + extension), data)) {
        Log::Error("MyLevels: could not save " + (folder_ / (id + extension)).string() + ": " + *problem);
        return Fail(error, *problem);
    }
    return true;
}

// Removing something that is not there succeeds: fs::remove sets no error for a missing file.
// Callers can thus drop a proof without first asking whether one exists.
bool MyLevels::Remove(const std::string& id, const char* extension, std::string* error) {
    if (folder_.empty()) {
        memory_.erase(id + extension);
        return true;
    }
    std::error_code ec;
    fs::remove(folder_ / (id + extension), ec);
    if (ec) return Fail(error, ec.message());
    return true;
}

std::vector<std::string> MyLevels::Ids() const {
    std::vector<std::string> ids;
    if (folder_.empty()) {
        for (const auto& [key, _] : memory_) {
            // 5 is the length of ".json". Proof entries share the map and are skipped here, and a
            // bare ".json" would give an empty id.
            if (key.size() > 5 && key.compare(key.size() - 5, 5, kScene) == 0) ids.push_back(key.substr(0, key.size() - 5));
        }
        return ids;
    }
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; the scan then ends
    // with the ids found so far.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        // Separate from `ec`, so failing to query one entry does not end the loop.
        std::error_code kind;
        if (p.extension() == kScene && it->is_regular_file(kind) && IsLevelId(p.stem().string())) {
            ids.push_back(p.stem().string());
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<MyLevelInfo> MyLevels::List(World& world) {
    std::vector<MyLevelInfo> out;
    for (const std::string& id : Ids()) {
        std::string problem;
        std::optional<std::string> text = Read(id, kScene, &problem);
        // The loader's check is what opening the page costs; a text it passed before is not checked again.
        const uint64_t hash = text ? SceneHash(*text) : 0;
        const auto known = checked_.find(id);
        if (text && known != checked_.end() && known->second.hash == hash) {
            // The name comes from the cache, but the finished state is read again, since a proof
            // can appear while the scene text stays the same.
            out.push_back({id, known->second.name, IsFinished(id)});
            continue;
        }
        // Dropped before the check, so a level that now fails leaves no stale entry behind.
        checked_.erase(id);
        // Resetting the text sends an invalid level down the same branch as an unreadable one,
        // with `problem` filled by whichever step failed.
        if (text && !EditorLevel::FromSceneText(world, *text, &problem)) text.reset();
        if (!text) {
            // Set aside, so that one damaged level neither hides the others nor warns on every visit.
            if (folder_.empty()) {
                memory_.erase(id + kScene);
                Log::Warning("MyLevels: level " + id + " is damaged (" + problem + "); dropped it");
                continue;
            }
            std::string moved;
            if (MoveBrokenFileAside(folder_ / (id + kScene), moved)) {
                Log::Warning("MyLevels: level " + id + " is damaged (" + problem + "); moved it to " + moved);
            } else {
                Log::Warning("MyLevels: level " + id + " is damaged (" + problem + ") and could not be moved aside (" +
                             moved + ")");
            }
            continue;
        }
        checked_[id] = {hash, LevelName(*text)};
        out.push_back({id, checked_[id].name, IsFinished(id)});
    }
    return out;
}

// Lowercases letters, keeps digits and turns each run of other characters into one dash. "My
// Level!" gives "my-level", or "my-level-2" if that is taken. A name with no usable character
// falls back to "level".
std::string MyLevels::NewId(const std::string& name) const {
    std::string base;
    for (char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) base += c;
        else if (c >= 'A' && c <= 'Z') base += static_cast<char>(c - 'A' + 'a');
        else if (!base.empty() && base.back() != '-') base += '-';
        // The cap of 40 leaves room for the number suffix within the 64 characters that IsLevelId
        // allows.
        if (base.size() >= 40) break;
    }
    while (!base.empty() && base.back() == '-') base.pop_back();
    if (base.empty()) base = "level";
    const std::vector<std::string> taken = Ids();
    for (int n = 1;; ++n) {
        std::string id = n == 1 ? base : base + "-" + std::to_string(n);
        if (std::find(taken.begin(), taken.end(), id) == taken.end()) return id;
    }
}

// An empty id asks for a new level named after the document; a given id overwrites that level.
// Returns the id used.
std::optional<std::string> MyLevels::Save(World& world, const std::string& id, const std::string& sceneText,
                                          std::string* error) {
    if (!id.empty() && !IsLevelId(id)) return Refuse(error, "\"" + ClipForMessage(id) + "\" is not a level id");
    // What is kept is the editor's own scene of the level: an imported or hand-made file brings in nothing
    // else (no button that clears the progress, no stray behaviour).
    std::string problem;
    const std::optional<EditorDocument> doc = EditorLevel::FromSceneText(world, sceneText, &problem);
    if (!doc) return Refuse(error, problem);
    const std::string text = EditorLevel(*doc).ToSceneText(world.assetRoot(), &problem);
    // The rebuilt text is checked again, as it is what gets stored and can differ from the input
    // that was parsed.
    if (text.empty() || !CheckSceneText(world, text, id.empty() ? "level" : id, &problem)) return Refuse(error, problem);
    const std::string target = id.empty() ? NewId(doc->name) : id;
    // Must be read before the write replaces it; for a new level it is simply absent.
    const std::optional<std::string> old = Read(target, kScene, nullptr);
    if (!Write(target, kScene, text, error)) return std::nullopt;
    // A proof was for the old text: a changed level has to be proved again.
    if (old && *old != text) Remove(target, kProof, nullptr);
    return target;
}

std::optional<std::string> MyLevels::Load(const std::string& id, std::string* error) const {
    return Read(id, kScene, error);
}

// A level too large or unreadable to load can still be deleted: only its being there counts.
bool MyLevels::Delete(const std::string& id, std::string* error) {
    if (!IsLevelId(id)) return Fail(error, "\"" + ClipForMessage(id) + "\" is not a level id");
    std::error_code ec;
    const bool there = folder_.empty() ? memory_.count(id + kScene) > 0 : fs::exists(folder_ / (id + kScene), ec);
    if (!there) return Fail(error, "no level " + id);
    // The scene goes first: if that fails, the level stays with its proof intact.
    if (!Remove(id, kScene, error)) return false;
    Remove(id, kProof, nullptr);
    return true;
}

// Copies the scene text only; the proof stays behind.
bool MyLevels::Export(const std::string& id, const fs::path& to, std::string* error) const {
    const std::optional<std::string> text = Read(id, kScene, error);
    if (!text) return false;
    if (const auto problem = WriteFileAtomically(to, *text)) return Fail(error, *problem);
    return true;
}

std::optional<std::string> MyLevels::Import(World& world, const fs::path& from, std::string* error) {
    std::string text, problem;
    switch (ReadFileCapped(from, text, problem, kMaxFileBytes)) {
        case FileReadStatus::Ok: break;
        case FileReadStatus::Missing: return Refuse(error, "no file " + from.string());
        default: return Refuse(error, problem);
    }
    // The empty id makes Save choose a free one, so an import does not replace an existing level,
    // and importing the same file twice gives two levels.
    return Save(world, {}, text, error);
}

bool MyLevels::MarkFinished(const std::string& id, uint64_t proofHash, std::string* error) {
    const std::optional<std::string> text = Read(id, kScene, error);
    if (!text) return false;
    // The level may have been saved again since the proof was made, so the hash must match the
    // text stored now.
    if (SceneHash(*text) != proofHash) return Fail(error, "the proof is for another version of " + id);
    return Write(id, kProof, HashText(proofHash) + "\n", error);
}

bool MyLevels::IsFinished(const std::string& id) const {
    const std::optional<std::string> text = Read(id, kScene, nullptr);
    const std::optional<std::string> proof = Read(id, kProof, nullptr);
    // Compares with exactly what MarkFinished writes, newline included; a missing scene or proof
    // means not finished.
    return text && proof && *proof == HashText(SceneHash(*text)) + "\n";
}

}  // namespace vs
