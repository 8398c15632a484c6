#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

class Button;
class Image;
class ProveJob;
class RectTransform;
class SpriteRenderer;
class Text;
struct EditorPiece;
struct ProveResult;

// The Editor scene: shows the level of the EditorSession as it will stand, and edits it by touch and mouse.
// Pieces are dragged from the palette strip into the level, dragged to move, turned with the round handle
// beside the selected piece; an empty spot drags the view, two fingers (or the wheel) zoom. Each finished
// gesture is one undoable step. The scene's buttons call the operations below. Main thread only.
class LevelEditor final : public Behaviour {
  public:
    static constexpr float kGridStep = 0.25f;
    static constexpr float kRotationStep = 15.f;  // degrees, while the grid is on

    Ref<GameObject> piecesRoot;
    Ref<RectTransform> palette;
    Ref<RectTransform> paletteContent;
    Ref<RectTransform> rotateHandle;
    Ref<Text> status;
    Ref<Button> undoButton, redoButton, deleteButton, duplicateButton, proveButton, finishButton, shareButton;
    Ref<GameObject> gridCheck;
    Ref<Image> queueButtonIcon;
    Ref<GameObject> backdropPanel, queuePanel, morePanel, provePanel, resultPanel, unsavedPanel;
    Ref<Text> proveStage;
    Ref<RectTransform> proveFill;
    Ref<Text> resultVerdict, resultDetails;
    Ref<Button> resultWatch;
    std::vector<Ref<GameObject>> queueSlots;
    std::vector<Ref<Image>> queueIcons;
    std::vector<Ref<Button>> worldButtons;
    Ref<SpriteRenderer> sky, groundDeep;
    std::vector<Ref<SpriteRenderer>> hillsFar, hillsNear, groundTiles;

    LevelEditor();
    ~LevelEditor() override;

    void Start() override;
    void OnDestroy() override;

    // Buttons.
    void Back();
    void SaveAndLeave();
    void LeaveWithoutSaving();
    void Undo();
    void Redo();
    void ToggleGrid();
    void DeleteSelected();
    void DuplicateSelected();
    void Save();
    void Play();
    void Prove();
    void CancelProve();
    void WatchReplay();
    void Finish();
    void OpenBackdrop();
    void OpenQueue();
    void OpenMore();
    void ClosePanels();
    void SetWorld(int index);
    void AddVegetable(int kind);
    void RemoveVegetable(int slot);
    void ScrollPalette(int direction);
    void Export();
    void Import();
    void Share();

    // The palette tiles' drag (EditorPaletteItem).
    void BeginPlacing(const std::string& entry, Vector2 screenPoint);
    void DragPlacing(Vector2 screenPoint);
    void EndPlacing(Vector2 screenPoint);

    int selected() const { return selected_; }
    void Select(int id);
    // The piece drawn topmost at a world point, or 0.
    int PieceAt(Vector2 world) const;
    size_t paletteTiles() const { return tiles_.size(); }
    bool proving() const { return job_ != nullptr; }
    // The world point where the rotate handle of the selected piece sits.
    Vector2 HandlePoint() const;

  private:
    enum class Gesture { None, Pan, Move, Rotate, PathPoint, Exit, Pinch, Ignored };

    void Update() override;
    void FrameView();
    void HandlePointer();
    void UpdateProve();
    void Refresh();
    void RebuildPreviews();
    GameObject* BuildPreview(const EditorPiece& piece);
    void PlacePreview(GameObject* preview, Vector2 position, float rotation) const;
    void Highlight();
    void PlaceExitArrow(GameObject* arrow, Vector2 portal, Vector2 exit) const;
    void RefreshQueue();
    void RefreshBackdrop();
    void RefreshHandle();
    void ShowStatus(const std::string& text);
    void ShowProveResult(const ProveResult& result);
    void OpenImported(const std::string& id);
    bool SaveNow();
    void Leave();
    bool AnyPanelOpen() const;
    bool OverInterface(Vector2 screenPoint) const;
    Vector2 ScreenToWorld(Vector2 screenPoint) const;
    Vector2 Snapped(const EditorPiece& piece, Vector2 position) const;
    std::string SceneText(std::string* error = nullptr) const;
    // The session's proof is of the level as it stands now, and proves it.
    bool ProvenNow() const;

    std::map<int, Ref<GameObject>> previews_;
    std::vector<Ref<GameObject>> pathDots_;
    Ref<GameObject> exitArrow_;
    std::vector<Ref<GameObject>> tiles_;
    int selected_ = 0;
    float paletteScroll_ = 0.f;

    Gesture gesture_ = Gesture::None;
    Vector2 pressScreen_, lastScreen_;
    Vector2 grabOffset_;  // piece position minus the world point that grabbed it
    Vector2 dragPosition_;
    float dragRotation_ = 0.f;
    int dragPoint_ = -1;
    bool dragged_ = false;

    std::string placing_;  // the palette entry being dragged in
    Ref<GameObject> ghost_;

    std::unique_ptr<ProveJob> job_;
    uint64_t sceneHash_ = 0;
    float statusUntil_ = 0.f;
};

}  // namespace vs
