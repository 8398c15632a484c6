#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vs {

class World;

// What a palette piece is, for the editor's menus and for the scene it becomes.
enum class PieceKind { Block, Pig, Boss, Portal, Star, Swing, Mover };

// One piece a player may place: a level template, its kind and the size of its colliders (world units,
// unrotated) with the box's centre relative to the piece's position. `pathPoints` is how many way-points the
// piece carries (movers and bosses), `paired` marks the portal whose partner is placed with it.
struct PaletteEntry {
    std::string name;          // the palette's own name, unique ("BrickWood", "PortalPair", ...)
    std::string templateName;  // the template placed ("BrickWood", "PortalBlue", ...)
    PieceKind kind = PieceKind::Block;
    Vector2 size{1.f, 1.f};
    Vector2 offset{0.f, 0.f};
    int pathPoints = 0;
};

// Every piece a player may place, with sizes read from the templates of `assetRoot` (once per root and
// thread). An entry whose template is missing or has no collider keeps the size 1x1 and logs a warning.
const std::vector<PaletteEntry>& EditorPalette(const std::string& assetRoot);
const PaletteEntry* FindPaletteEntry(const std::string& assetRoot, const std::string& name);

// The five worlds' backdrops, as the level generator names them.
const std::vector<std::string>& EditorWorlds();
// The six vegetables a queue may hold, by template name.
const std::vector<std::string>& EditorVegetables();

// One placed piece. `id` is stable for the piece's life (undo brings back the same id).
struct EditorPiece {
    int id = 0;
    std::string palette;  // a PaletteEntry name
    Vector2 position{0.f, 0.f};
    float rotation = 0.f;          // degrees, counter-clockwise
    int link = 0;                  // portals: the partner piece's id
    Vector2 exit{1.f, 0.f};        // portals: the direction passengers leave in
    std::vector<Vector2> path;     // movers and bosses: their way-points, world units

    bool operator==(const EditorPiece&) const = default;
};

// The whole player level. Plain data: EditorLevel applies the operations, EditorHistory undoes them.
struct EditorDocument {
    std::string name;
    std::string world = "meadow";
    float throwSpeed = 7.5f;
    std::vector<std::string> queue{"Tomato", "Tomato", "Tomato"};
    std::vector<EditorPiece> pieces;
    int nextId = 1;

    bool operator==(const EditorDocument&) const = default;
};

// The document of one player level with its undo/redo history. Every edit is one undoable step; an edit
// that is refused (unknown piece, a queue outside 3..8, an unknown world) changes nothing, returns false and
// leaves the history alone.
class EditorLevel final {
  public:
    static constexpr int kMinQueue = 3;
    static constexpr int kMaxQueue = 8;
    static constexpr size_t kMaxPieces = 400;
    static constexpr size_t kMaxHistory = 200;
    // The part of the world pieces may stand in (the slingshot's side is kept clear).
    static constexpr float kMinX = -3.f, kMaxX = 30.f, kMinY = -4.f, kMaxY = 12.f;

    EditorLevel() = default;
    explicit EditorLevel(EditorDocument doc) : doc_(std::move(doc)) {}

    const EditorDocument& document() const { return doc_; }
    const EditorPiece* Find(int id) const;

    // Adds a palette piece at `position`; returns its id, or 0 when refused. A portal pair adds both portals
    // (the returned id is the first); movers and bosses get default way-points beside them.
    int Add(const std::string& assetRoot, const std::string& palette, Vector2 position, float rotation = 0.f);
    bool Move(int id, Vector2 position);
    bool Rotate(int id, float degrees);
    // Deleting a portal deletes its partner too.
    bool Delete(int id);
    // A copy beside the original (a portal copies its whole pair); returns the new id, or 0.
    int Duplicate(int id, Vector2 offset = {0.6f, 0.6f});
    bool SetPath(int id, std::vector<Vector2> path);
    bool SetExit(int id, Vector2 exit);
    bool SetWorld(const std::string& world);
    bool SetQueue(const std::vector<std::string>& queue);
    bool SetThrowSpeed(float speed);
    bool SetName(const std::string& name);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();

    // Edits since the last MarkSaved() (undoing back to the saved state counts as clean).
    bool HasUnsavedChanges() const { return doc_ != saved_; }
    void MarkSaved() { saved_ = doc_; }

    // The complete, playable scene: the world's skeleton (assets/editor/<world>.json) with the queue, the
    // throw speed and every piece filled in. Empty with the reason in `error` when the skeleton is missing.
    std::string ToSceneText(const std::string& assetRoot, std::string* error = nullptr) const;
    // Reads a scene written by ToSceneText back into a document, after the scene has passed the same strict
    // loader as the shipped levels in `world`. Nothing on failure, with the reason in `error`.
    static std::optional<EditorDocument> FromSceneText(World& world, const std::string& text,
                                                      std::string* error = nullptr);

    // The document alone in a compact text (what a share link carries: a fraction of the scene's size).
    // FromDocumentText checks it as a file is checked: the scene made of it must pass the strict loader
    // and read back as the same document.
    static std::string ToDocumentText(const EditorDocument& doc);
    static std::optional<EditorDocument> FromDocumentText(World& world, const std::string& text,
                                                          std::string* error = nullptr);

    // Whether `doc` is a level the editor could have made: a known world, a queue of 3..8 vegetables, palette
    // pieces inside the level with their way-points, portals in pairs, one of each piece whose way-points
    // are found by tag. The first problem in `error`.
    static bool CheckDocument(const std::string& assetRoot, const EditorDocument& doc, std::string* error = nullptr);

  private:
    bool Commit(EditorDocument next);
    EditorPiece* FindMutable(EditorDocument& doc, int id) const;

    EditorDocument doc_;
    EditorDocument saved_;
    std::vector<EditorDocument> undo_;
    std::vector<EditorDocument> redo_;
};

// Snapping. On a grid: each coordinate to the nearest multiple of `step` (no snapping for step <= 0).
Vector2 SnapToGrid(Vector2 position, float step);
// Onto the piece below: the y at which `piece` (at `position`, of its palette size and rotation) rests on
// the highest piece of `doc` under it, or on the ground (y = -4) when none is; `ignoreId` is left out (the
// piece being dragged). The x is kept.
Vector2 SnapOntoBelow(const std::string& assetRoot, const EditorDocument& doc, const EditorPiece& piece,
                      int ignoreId = 0);

}  // namespace vs
