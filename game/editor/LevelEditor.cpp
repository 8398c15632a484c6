/*
 * Runs the editor's scene: it turns pointer input and button calls into edits of the session's
 * level and shows the result. While a gesture is held only previews move; the level itself is
 * edited on release, then the previews are rebuilt from it and Refresh brings the buttons, the
 * queue and the scene hash up to date. That hash ties a finished proof to one exact scene text, so
 * finishing and watching the replay need a level that still matches it. Saving, playing and
 * proving all start from that same text. An edit that skips Refresh would leave the hash, and with
 * it the finish button, out of date.
 */
#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/content/SceneManager.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/localization/Localization.h"
#include "engine/platform/WebPage.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraPinchToZoom.h"
#include "game/editor/CustomLevelPlay.h"
#include "game/editor/EditorPaletteItem.h"
#include "game/editor/EditorPieceLook.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelFiles.h"
#include "game/editor/MyLevels.h"
#include "game/editor/MyLevelsPage.h"
#include "game/editor/ProveJob.h"
#include "game/editor/ShareLink.h"

namespace vs {

namespace {

constexpr float kTileStep = 160.f;    // palette tiles, canvas units apart
constexpr float kTileSize = 150.f;
constexpr float kHandleDistance = 0.7f;  // world units beyond the piece's half height
constexpr float kPointRadius = 0.35f;    // a mover's way-point takes a touch this close
constexpr float kExitReach = 0.95f;      // a portal's exit arrow, this far out from its middle
constexpr float kStatusSeconds = 3.f;
const Color kSelectedTint{1.f, 0.85f, 0.45f, 1.f};

std::string Ui(const char* entry, const std::vector<std::string>& args = {}) {
    return Localization::Instance().Get("UI", entry, args);
}

EditorSession& Session() { return EditorSession::Current(); }
EditorLevel& Level() { return Session().level; }

// The kinds that Snapped also settles onto what lies below them; the others stay where the grid
// puts them.
bool SnapsOntoBelow(PieceKind kind) {
    return kind == PieceKind::Block || kind == PieceKind::Pig || kind == PieceKind::Boss || kind == PieceKind::Swing;
}

void SetInteractable(const Ref<Button>& button, bool on) {
    if (button) button->interactable = on;
}

// Where a drag from a piece's middle points, in degrees, in whole steps while the grid is on.
float DragAngle(Vector2 d, float offset = 0.f) {
    // The offset is added before the rounding, so the whole steps count from the turned zero.
    // Straight up is 90 degrees from atan2; with an offset of -90 it becomes 0, the angle of an
    // upright piece.
    float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg + offset;
    if (Session().grid) angle = std::round(angle / LevelEditor::kRotationStep) * LevelEditor::kRotationStep;
    return angle;
}

}  // namespace

LevelEditor::LevelEditor() = default;
LevelEditor::~LevelEditor() = default;

void LevelEditor::Start() {
    // Back from "Play": the session still holds the level and its history. Anything else was set by the
    // way in (Create or a level's Edit).
    CustomLevelPlay::Origin origin{};
    CustomLevelPlay::TakeReturn(&origin);

    const std::string& root = world().assetRoot();
    if (paletteContent) {
        int i = 0;
        for (const PaletteEntry& entry : EditorPalette(root)) {
            GameObject* tile = world().CreateGameObject(entry.name, paletteContent->transform());
            auto* rt = tile->AddComponent<RectTransform>();
            rt->SetAnchorMin({0.f, 0.5f});
            rt->SetAnchorMax({0.f, 0.5f});
            rt->SetPivot({0.f, 0.5f});
            rt->SetSizeDelta({kTileSize, kTileSize});
            // Anchor and pivot sit at the left edge, so a tile's x is its distance from the start
            // of the strip: the third tile begins at 320 and ends at 470, ten units before the
            // fourth.
            rt->SetAnchoredPosition({kTileStep * static_cast<float>(i++), 0.f});
            auto* back = tile->AddComponent<Image>();
            back->sprite = Sprite::Load("sprites/NormalButton.svg");
            auto* item = tile->AddComponent<EditorPaletteItem>();
            item->entry = entry.name;
            item->editor = this;
            GameObject* icon = world().CreateGameObject("Icon", tile->transform());
            auto* irt = icon->AddComponent<RectTransform>();
            irt->SetSizeDelta({kTileSize * 0.78f, kTileSize * 0.78f});
            irt->SetAnchoredPosition({0.f, 0.f});  // the middle of the tile, not its pivot at the left edge
            auto* image = icon->AddComponent<Image>();
            image->sprite = PieceIcon(world(), entry.templateName);
            image->preserveAspect = true;
            // The icon lets presses through to the tile under it, which carries the
            // EditorPaletteItem.
            image->raycastTarget = false;
            tiles_.emplace_back(tile);
        }
        paletteContent->SetSizeDelta({kTileStep * static_cast<float>(i), kTileSize});
    }
    if (shareButton) shareButton->gameObject()->SetActive(WebPage::InBrowser());
    // Where a proof cannot run beside the game (the browser), nothing can be proven, so nothing finished.
    SetInteractable(proveButton, ProveJob::RunsBesideTheGame());
    FrameView();
    RefreshBackdrop();
    // Comes before Refresh: rebuilding clears a selection whose piece is gone, and Refresh reads
    // the selection for the delete and duplicate buttons.
    RebuildPreviews();
    Refresh();
}

// A proof may still be running when the scene goes away, so it is told to stop before the job is
// destroyed with the editor.
void LevelEditor::OnDestroy() {
    if (job_) job_->Cancel();
}

// ---------- the frame ----------

// Wide enough to show the slingshot and the first structures on any screen, the ground a quarter up from
// the bottom, above the palette.
void LevelEditor::FrameView() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    // orthographicSize is half the view's height, so 9 / aspect keeps 9 units to either side of
    // the middle. A square screen gets 9; a 16:9 one would get 5.06 and is raised to 6.5, which
    // shows more at the sides. Tall screens stop at the zoom's own limit.
    camera->orthographicSize = Mathf::Clamp(9.f / std::max(aspect, 0.1f), 6.5f, CameraPinchToZoom::maxOrthographicSize);
    const float ground = -4.f;
    // The view's bottom lies one size below its centre, so half a size above the ground puts the
    // ground a quarter up. With size 6.5 the centre is at -0.75, the view runs from -7.25 to 5.75,
    // and the ground at -4 is 3.25 of 13 units up.
    camera->transform()->SetPosition({8.f, ground + 0.5f * camera->orthographicSize, camera->transform()->position().z});
}

void LevelEditor::Update() {
    UpdateProve();
    std::string importError;
    // Picks up the file of an import that BeginImport left for a later frame. No level and no
    // error means that there is nothing to do in this frame.
    if (auto picked = TakePickedLevel(world(), &importError)) {
        OpenImported(*picked);
    } else if (!importError.empty()) {
        Log::Warning("The chosen file is no level: " + importError);
        ShowStatus(Ui("ImportFailed", {"?"}));
    }
    // A statusUntil_ of 0 means that no message is waiting to be cleared, so the text is emptied
    // once and not in every frame.
    if (status && statusUntil_ > 0.f && Time::unscaledTime() >= statusUntil_) {
        status->text.clear();
        statusUntil_ = 0.f;
    }
    HandlePointer();
    // Runs after HandlePointer, so the handle follows the selection, gesture and angle of this
    // frame and not of the last one.
    RefreshHandle();
    // Over the palette the wheel scrolls the tiles; elsewhere it zooms the view (the camera's own zoom,
    // which is held off while the pointer is over the strip).
    const Vector2 p{Input::mousePosition().x, Input::mousePosition().y};
    const bool overStrip = palette && palette->ContainsScreenPoint(p);
    // Turning the wheel up moves towards the first tiles, turning it down towards the last.
    if (const float steps = Input::mouseScrollDelta(); steps != 0.f && overStrip) ScrollPalette(steps > 0.f ? -1 : 1);
    if (Camera* camera = Camera::main()) {
        if (auto* zoom = camera->gameObject()->GetComponent<CameraPinchToZoom>()) zoom->SetEnabled(!overStrip);
    }
}

Vector2 LevelEditor::ScreenToWorld(Vector2 screenPoint) const {
    Camera* camera = Camera::main();
    if (!camera) return screenPoint;
    Vector3 w = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.f});
    return {w.x, w.y};
}

// Without an event system nothing counts as interface, and presses go to the level.
bool LevelEditor::OverInterface(Vector2 screenPoint) const {
    const EventSystem* events = EventSystem::Current();
    return events && events->IsPointerOverUI(screenPoint);
}

bool LevelEditor::AnyPanelOpen() const {
    for (const Ref<GameObject>* p : {&backdropPanel, &queuePanel, &morePanel, &provePanel, &resultPanel, &unsavedPanel}) {
        if (*p && (*p)->activeSelf()) return true;
    }
    return false;
}

// A press picks one gesture on the frame the button goes down; later frames carry it on, and the
// release writes the result into the level. Ignored and Pinch do nothing more until the button is
// up. Placing a new piece from the palette runs apart from this, through BeginPlacing, DragPlacing
// and EndPlacing.
void LevelEditor::HandlePointer() {
    // A second finger turns any gesture into the camera's pinch; what was being dragged goes back.
    if (Input::touchCount() >= 2) {
        if (gesture_ == Gesture::Move || gesture_ == Gesture::Rotate || gesture_ == Gesture::PathPoint ||
            gesture_ == Gesture::Exit) {
            // Up to now the drag has moved only previews, dots or the arrow, so rebuilding them
            // from the level puts everything back.
            RebuildPreviews();
        }
        if (!placing_.empty()) EndPlacing({-1.f, -1.f});
        // Holds until the button is up, so the finger that stays down after a pinch does not start
        // to pan or drag.
        gesture_ = Gesture::Pinch;
        return;
    }
    const Vector2 p{Input::mousePosition().x, Input::mousePosition().y};
    if (Input::GetMouseButtonDown(0)) {
        pressScreen_ = lastScreen_ = p;
        dragged_ = false;
        // The default for a press that finds no target below: it stays without effect until
        // released, even if the pointer leaves the panel or button it began on.
        gesture_ = Gesture::Ignored;
        if (AnyPanelOpen() || !placing_.empty()) return;
        // The handle is part of the interface, so it is tested before OverInterface could turn the
        // press away.
        if (selected_ != 0 && rotateHandle && rotateHandle->gameObject()->activeSelf() &&
            rotateHandle->ContainsScreenPoint(p)) {
            if (const EditorPiece* piece = Level().Find(selected_)) {
                gesture_ = Gesture::Rotate;
                dragRotation_ = piece->rotation;
            }
            return;
        }
        if (OverInterface(p)) return;
        const Vector2 w = ScreenToWorld(p);
        if (const EditorPiece* piece = Level().Find(selected_)) {
            // The selected piece's arrow and way-points are tested before PieceAt, so they can be
            // taken hold of even where they lie over another piece. The arrow takes a touch within
            // 0.49 units of its middle.
            if (exitArrow_ && (piece->position + piece->exit * kExitReach - w).magnitude() <= kPointRadius * 1.4f) {
                gesture_ = Gesture::Exit;
                return;
            }
            for (size_t i = 0; i < piece->path.size(); ++i) {
                if ((piece->path[i] - w).magnitude() <= kPointRadius) {
                    gesture_ = Gesture::PathPoint;
                    dragPoint_ = static_cast<int>(i);
                    return;
                }
            }
        }
        if (int id = PieceAt(w); id != 0) {
            Select(id);
            const EditorPiece* piece = Level().Find(id);
            // Keeps the grip where the piece was taken. A piece at (5, 2) grabbed at (5.3, 2.1)
            // gives (-0.3, -0.1), and adding that to the pointer later keeps the piece from
            // jumping to it.
            grabOffset_ = piece->position - w;
            dragPosition_ = piece->position;
            gesture_ = Gesture::Move;
        } else {
            gesture_ = Gesture::Pan;
        }
        return;
    }
    if (gesture_ == Gesture::None || gesture_ == Gesture::Ignored || gesture_ == Gesture::Pinch) {
        if (!Input::GetMouseButton(0)) gesture_ = Gesture::None;
        return;
    }
    const bool held = Input::GetMouseButton(0);
    const bool released = Input::GetMouseButtonUp(0);
    // Neither held nor released in this frame means that the release went by unseen. The gesture
    // ends without an edit.
    if (!held && !released) {
        gesture_ = Gesture::None;
        return;
    }
    // A touch that wanders less than a fingertip is a tap, not a drag.
    if ((p - pressScreen_).magnitude() > Screen::minTouchTarget() * 0.25f) dragged_ = true;
    const Vector2 w = ScreenToWorld(p);
    // Each case reads the piece before its edit and not after, so nothing depends on this pointer
    // outliving a change to the level. It is null if the selected piece is gone, and the cases
    // that need it then do nothing.
    const EditorPiece* piece = Level().Find(selected_);
    switch (gesture_) {
        case Gesture::Pan: {
            if (Camera* camera = Camera::main(); camera && p != lastScreen_) {
                // World units per screen pixel: the view is two sizes high. At size 6.5 on 1080
                // pixels that is about 0.012, so dragging 100 pixels to the right moves the camera
                // 1.2 units to the left and the ground stays under the finger.
                const float perPixel = 2.f * camera->orthographicSize / static_cast<float>(Screen::height());
                Vector3 c = camera->transform()->position();
                c.x = Mathf::Clamp(c.x + (lastScreen_.x - p.x) * perPixel, EditorLevel::kMinX - 6.f, EditorLevel::kMaxX);
                c.y = Mathf::Clamp(c.y + (lastScreen_.y - p.y) * perPixel, EditorLevel::kMinY, EditorLevel::kMaxY);
                camera->transform()->SetPosition(c);
            }
            // A tap on empty ground drops the selection; a real pan keeps it.
            if (released && !dragged_) Select(0);
            break;
        }
        case Gesture::Move:
            if (!piece) break;
            if (dragged_) {
                dragPosition_ = w + grabOffset_;
                if (auto it = previews_.find(selected_); it != previews_.end() && it->second) {
                    PlacePreview(it->second.get(), dragPosition_, piece->rotation);
                }
            }
            if (released && dragged_) {
                // Snapping waits for the release; until then the preview follows the pointer
                // freely. If the snapped place is the old one, no edit is made, and the rebuild
                // below brings the preview back to it.
                Vector2 to = Snapped(*piece, dragPosition_);
                if (to != piece->position) Level().Move(selected_, to);
                RebuildPreviews();
                Refresh();
            }
            break;
        case Gesture::Rotate: {
            if (!piece) break;
            Vector2 d = w - piece->position;
            // Close to the piece's middle a tiny movement would swing the angle wildly, so within
            // 0.05 units the last angle stands.
            if (d.magnitude() > 0.05f) {
                // DragAngle gives -270 to 90 here; adding 720 keeps fmod's input positive, so the
                // result lies from 0 up to but not including 360. Dragging to the right of the
                // piece gives 0 - 90 = -90, which becomes 270.
                const float angle = std::fmod(DragAngle(d, -90.f) + 720.f, 360.f);
                dragRotation_ = angle;
                if (auto it = previews_.find(selected_); it != previews_.end() && it->second) {
                    PlacePreview(it->second.get(), piece->position, angle);
                }
            }
            if (released) {
                if (std::fabs(dragRotation_ - piece->rotation) > 1e-3f) Level().Rotate(selected_, dragRotation_);
                RebuildPreviews();
                Refresh();
            }
            break;
        }
        case Gesture::Exit: {
            if (!piece) break;
            Vector2 d = w - piece->position;
            if (d.magnitude() < 0.1f) break;
            // The exit is a direction of length one, not an angle: a drag straight up gives 90
            // degrees and so (0, 1).
            const Vector2 exit = Rotate({1.f, 0.f}, DragAngle(d));
            if (dragged_ && exitArrow_) PlaceExitArrow(exitArrow_.get(), piece->position, exit);
            if (released && dragged_) {
                Level().SetExit(selected_, exit);
                RebuildPreviews();
                Refresh();
            }
            break;
        }
        case Gesture::PathPoint:
            if (!piece || dragPoint_ < 0 || static_cast<size_t>(dragPoint_) >= piece->path.size()) break;
            if (dragged_ && dragPoint_ < static_cast<int>(pathDots_.size()) && pathDots_[static_cast<size_t>(dragPoint_)]) {
                pathDots_[static_cast<size_t>(dragPoint_)]->transform()->SetPosition({w.x, w.y, 0.f});
            }
            if (released && dragged_) {
                // Only the dot has moved so far. The release copies the path, replaces the one
                // point, snapped if the grid is on, and hands the whole path over as a single
                // edit.
                std::vector<Vector2> path = piece->path;
                path[static_cast<size_t>(dragPoint_)] = Session().grid ? SnapToGrid(w, kGridStep) : w;
                Level().SetPath(selected_, std::move(path));
                RebuildPreviews();
                Refresh();
            }
            break;
        default:
            break;
    }
    lastScreen_ = p;
    if (released) gesture_ = Gesture::None;
}

// ---------- palette ----------

void LevelEditor::BeginPlacing(const std::string& entry, Vector2 screenPoint) {
    if (AnyPanelOpen() || !FindPaletteEntry(world().assetRoot(), entry)) return;
    // A non-empty placing_ marks that a new piece is on its way. While it is set, HandlePointer
    // starts no gesture of its own and the rotate handle stays hidden.
    placing_ = entry;
    pressScreen_ = screenPoint;
    if (ghost_) world().Destroy(ghost_.get());
    // The probe never enters the level; it only gives BuildPreview a palette entry and a place.
    EditorPiece probe;
    probe.palette = entry;
    probe.position = ScreenToWorld(screenPoint);
    ghost_ = BuildPreview(probe);
    if (ghost_) ghost_->SetActive(false);  // shown once the finger leaves the strip
}

void LevelEditor::DragPlacing(Vector2 screenPoint) {
    if (placing_.empty() || !ghost_) return;
    const bool overStrip = palette && palette->ContainsScreenPoint(screenPoint);
    ghost_->SetActive(!overStrip);
    PlacePreview(ghost_.get(), ScreenToWorld(screenPoint), 0.f);
}

void LevelEditor::EndPlacing(Vector2 screenPoint) {
    if (placing_.empty()) return;
    // Cleared before the first way out below, so that every outcome, placed or given up, ends the
    // placing. The explicit clear is needed because a moved-from string need not be empty.
    const std::string entry = std::move(placing_);
    placing_.clear();
    if (ghost_) world().Destroy(ghost_.get());
    ghost_.reset();
    if (screenPoint.x < 0.f) return;  // given up (a pinch began)
    Vector2 at;
    // Tested before the strip, because a tap also ends on the strip and would otherwise count as
    // dragged back.
    if ((screenPoint - pressScreen_).magnitude() <= Screen::minTouchTarget() * 0.5f) {
        // A tap on a tile: the piece goes into the middle of the view.
        at = ScreenToWorld({Screen::width() * 0.5f, Screen::height() * 0.55f});
    } else if (palette && palette->ContainsScreenPoint(screenPoint)) {
        return;  // dragged back onto the strip: nothing is placed
    } else {
        at = ScreenToWorld(screenPoint);
    }
    EditorPiece probe;
    probe.palette = entry;
    // Snapping comes first and the limits last, so the piece lands within the level's bounds even
    // if snapping moved it past them.
    at = Snapped(probe, at);
    at.x = Mathf::Clamp(at.x, EditorLevel::kMinX, EditorLevel::kMaxX);
    at.y = Mathf::Clamp(at.y, EditorLevel::kMinY, EditorLevel::kMaxY);
    const int id = Level().Add(world().assetRoot(), entry, at);
    if (id == 0) {
        ShowStatus(Ui("SaveFailed"));
        return;
    }
    // Set directly and not through Select, since the new piece has no preview yet. RebuildPreviews
    // makes one and then highlights it.
    selected_ = id;
    RebuildPreviews();
    Refresh();
}

void LevelEditor::ScrollPalette(int direction) {
    if (!paletteContent || !palette) return;
    // The strip keeps 170 units free at each end. A strip 1300 wide leaves 960 for the tiles,
    // which is six of them; the floor of one tile keeps the step below useful on a very narrow
    // strip.
    const float visible = std::max(kTileStep, palette->rect().width - 2.f * 170.f);
    const float content = kTileStep * static_cast<float>(tiles_.size());
    const float most = std::max(0.f, content - visible);
    // Moves by one tile less than fits, so one stays in sight as a landmark. With 960 visible the
    // step is 800; twelve tiles are 1920 wide and can scroll by 960 at most, so the first step
    // goes to 800 and the second stops at 960.
    const float step = std::max(kTileStep, std::floor(visible / kTileStep - 1.f) * kTileStep);
    paletteScroll_ = Mathf::Clamp(paletteScroll_ + step * static_cast<float>(direction > 0 ? 1 : -1), 0.f, most);
    paletteContent->SetAnchoredPosition({170.f - paletteScroll_, 0.f});
}

// ---------- the pieces on show ----------

Vector2 LevelEditor::Snapped(const EditorPiece& piece, Vector2 position) const {
    // With the grid off neither kind of snapping applies, and a piece stays exactly where it was
    // dropped.
    if (!Session().grid) return position;
    Vector2 at = SnapToGrid(position, kGridStep);
    const PaletteEntry* entry = FindPaletteEntry(world().assetRoot(), piece.palette);
    if (entry && SnapsOntoBelow(entry->kind)) {
        // The grid comes first and settling onto what is below has the last word. The copy carries
        // the grid position, as the level still holds the old one during a drag.
        EditorPiece moved = piece;
        moved.position = at;
        at = SnapOntoBelow(world().assetRoot(), Level().document(), moved, piece.id);
    }
    return at;
}

int LevelEditor::PieceAt(Vector2 w) const {
    const std::string& root = world().assetRoot();
    const auto& pieces = Level().document().pieces;
    // Goes from the last piece to the first, so where two overlap the later one in the list is
    // taken.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        const PaletteEntry* entry = FindPaletteEntry(root, it->palette);
        if (!entry) continue;
        Vector2 centre = it->position + Rotate(entry->offset, it->rotation);
        // Turns the point back by the piece's rotation, so that a plain box test is enough. For a
        // plank 3 by 0.2 turned by 90 degrees, a point 1 above its centre becomes (1, 0), which is
        // inside; unturned, (0, 1) would miss.
        Vector2 local = Rotate(w - centre, -it->rotation);
        // Thin planks are still easy to take hold of.
        const float hx = std::max(entry->size.x * 0.5f, 0.3f), hy = std::max(entry->size.y * 0.5f, 0.3f);
        if (std::fabs(local.x) <= hx && std::fabs(local.y) <= hy) return it->id;
    }
    return 0;
}

// Null for a piece whose palette entry is unknown, so callers have to check. Without a piecesRoot
// the preview has no parent.
GameObject* LevelEditor::BuildPreview(const EditorPiece& piece) {
    const PaletteEntry* entry = FindPaletteEntry(world().assetRoot(), piece.palette);
    if (!entry) return nullptr;
    GameObject* preview = BuildPieceLook(world(), entry->templateName, piecesRoot ? piecesRoot->transform() : nullptr);
    if (preview) PlacePreview(preview, piece.position, piece.rotation);
    return preview;
}

void LevelEditor::PlacePreview(GameObject* preview, Vector2 position, float rotation) const {
    preview->transform()->SetPosition({position.x, position.y, 0.f});
    preview->transform()->SetRotation(rotation);
}

// Throws all previews away and builds them afresh from the level. This shows an edit and equally
// takes back a drag that changed nothing. A piece that yields no preview stays in the level but
// has no entry in the map.
void LevelEditor::RebuildPreviews() {
    for (auto& [id, preview] : previews_) {
        if (preview) world().Destroy(preview.get());
    }
    previews_.clear();
    for (const EditorPiece& piece : Level().document().pieces) {
        if (GameObject* preview = BuildPreview(piece)) previews_[piece.id] = preview;
    }
    // An undo, a delete or another level may have removed the selected piece.
    if (!Level().Find(selected_)) selected_ = 0;
    Highlight();
}

void LevelEditor::Highlight() {
    for (auto& dot : pathDots_) {
        if (dot) world().Destroy(dot.get());
    }
    pathDots_.clear();
    if (exitArrow_) world().Destroy(exitArrow_.get());
    exitArrow_.reset();
    for (auto& [id, preview] : previews_) {
        if (!preview) continue;
        for (SpriteRenderer* sprite : preview->GetComponentsInChildren<SpriteRenderer>(true)) {
            // Every other preview is set back to white, which also takes the tint off the piece
            // selected before.
            sprite->color = id == selected_ ? kSelectedTint : Color{1.f, 1.f, 1.f, 1.f};
        }
    }
    // The selected mover's way-points, each a dot to drag.
    if (const EditorPiece* piece = Level().Find(selected_)) {
        // The dots are made in path order, so pathDots_[i] belongs to path[i]. HandlePointer
        // relies on this when it moves a dot by the index of its way-point.
        for (Vector2 point : piece->path) {
            GameObject* dot = world().CreateGameObject("PathPoint", piecesRoot ? piecesRoot->transform() : nullptr);
            dot->transform()->SetPosition({point.x, point.y, 0.f});
            auto* sprite = dot->AddComponent<SpriteRenderer>();
            sprite->sprite = Sprite::Load("sprites/dot.svg");
            sprite->size = {kPointRadius * 1.6f, kPointRadius * 1.6f};
            sprite->color = kSelectedTint;
            sprite->sortingLayerName = "Foreground";
            sprite->sortingOrder = 40;
            pathDots_.emplace_back(dot);
        }
        // A portal's way out: the arrow to drag round.
        const PaletteEntry* entry = FindPaletteEntry(world().assetRoot(), piece->palette);
        // The arrow exists only while a portal is selected, and HandlePointer takes its presence
        // as the sign that there is an exit to drag.
        if (entry && entry->kind == PieceKind::Portal) {
            GameObject* arrow = world().CreateGameObject("ExitArrow", piecesRoot ? piecesRoot->transform() : nullptr);
            auto* sprite = arrow->AddComponent<SpriteRenderer>();
            sprite->sprite = Sprite::Load("sprites/arrow_flight.svg");
            sprite->size = {0.7f, 0.42f};
            sprite->color = kSelectedTint;
            sprite->sortingLayerName = "Foreground";
            sprite->sortingOrder = 40;
            PlaceExitArrow(arrow, piece->position, piece->exit);
            exitArrow_ = arrow;
        }
    }
}

void LevelEditor::PlaceExitArrow(GameObject* arrow, Vector2 portal, Vector2 exit) const {
    // HandlePointer looks for the grab at this same point, so both have to use kExitReach. An exit
    // of (1, 0) puts the arrow 0.95 to the right of the portal, unturned.
    const Vector2 at = portal + exit * kExitReach;
    arrow->transform()->SetPosition({at.x, at.y, 0.f});
    arrow->transform()->SetRotation(std::atan2(exit.y, exit.x) * Mathf::Rad2Deg);
}

// An unknown id counts as no selection. Choosing the same piece again returns early, which spares
// Refresh from writing out and hashing the whole scene.
void LevelEditor::Select(int id) {
    if (id != 0 && !Level().Find(id)) id = 0;
    if (id == selected_) return;
    selected_ = id;
    Highlight();
    Refresh();
}

Vector2 LevelEditor::HandlePoint() const {
    const EditorPiece* piece = Level().Find(selected_);
    if (!piece) return {};
    const PaletteEntry* entry = FindPaletteEntry(world().assetRoot(), piece->palette);
    // Uses half of the longer side, so the handle stands clear of the piece whichever side is up:
    // a piece 2 by 0.4 has it 1 + 0.7 = 1.7 units from its middle.
    const float reach = (entry ? std::max(entry->size.x, entry->size.y) * 0.5f : 0.5f) + kHandleDistance;
    // During a turn the level still holds the old angle, so the handle follows the dragged one.
    const float angle = gesture_ == Gesture::Rotate ? dragRotation_ : piece->rotation;
    return piece->position + Rotate({0.f, reach}, angle);
}

void LevelEditor::RefreshHandle() {
    if (!rotateHandle) return;
    Camera* camera = Camera::main();
    // Hidden while its piece is being moved, during a pinch and while a new piece is placed. The
    // camera is part of the condition, so it can be used without a check after the return below.
    const bool show = selected_ != 0 && camera && !AnyPanelOpen() && gesture_ != Gesture::Move &&
                      gesture_ != Gesture::Pinch && placing_.empty();
    rotateHandle->gameObject()->SetActive(show);
    if (!show) return;
    Vector2 at = HandlePoint();
    Vector3 s = camera->WorldToScreenPoint({at.x, at.y, 0.f});
    // Kept on the screen (and off the palette), so a piece near an edge can still be turned.
    const float margin = Screen::minTouchTarget();
    float low = margin;
    if (palette) low = std::max(low, palette->ScreenRect().y + palette->ScreenRect().height + margin * 0.6f);
    s.x = Mathf::Clamp(s.x, margin, static_cast<float>(Screen::width()) - margin);
    s.y = Mathf::Clamp(s.y, low, static_cast<float>(Screen::height()) - margin);
    rotateHandle->transform()->SetPosition({s.x, s.y, 0.f});
}

// ---------- buttons and labels ----------

bool LevelEditor::ProvenNow() const {
    const auto& proof = Session().proof;
    // sceneHash_ dates from the last Refresh, so this is only right if every edit is followed by
    // one. An undo that brings back the proven text makes the proof count again.
    return proof && proof->proven() && proof->sceneHash == sceneHash_;
}

// An empty text means that the level could not be written out; callers check for that before they
// use it.
std::string LevelEditor::SceneText(std::string* error) const { return Level().ToSceneText(world().assetRoot(), error); }

void LevelEditor::Refresh() {
    EditorLevel& level = Level();
    SetInteractable(undoButton, level.CanUndo());
    SetInteractable(redoButton, level.CanRedo());
    SetInteractable(deleteButton, selected_ != 0);
    SetInteractable(duplicateButton, selected_ != 0);
    if (gridCheck) gridCheck->SetActive(Session().grid);
    // Has to come before the finish button, because ProvenNow compares the proof with this hash.
    sceneHash_ = MyLevels::SceneHash(SceneText());
    SetInteractable(finishButton, ProvenNow());
    RefreshQueue();
}

void LevelEditor::RefreshQueue() {
    const auto& queue = Level().document().queue;
    for (size_t i = 0; i < queueSlots.size(); ++i) {
        if (!queueSlots[i]) continue;
        queueSlots[i]->SetActive(i < queue.size());
        if (i < queue.size() && i < queueIcons.size() && queueIcons[i]) {
            queueIcons[i]->sprite = PieceIcon(world(), queue[i]);
        }
        if (auto* button = queueSlots[i]->GetComponent<Button>()) {
            // At the shortest allowed queue the slots stop taking presses, the same limit that
            // RemoveVegetable keeps.
            button->interactable = queue.size() > static_cast<size_t>(EditorLevel::kMinQueue);
        }
    }
    if (queueButtonIcon && !queue.empty()) queueButtonIcon->sprite = PieceIcon(world(), queue.front());
}

void LevelEditor::RefreshBackdrop() {
    const std::string& name = Level().document().world;
    // The meadow's pictures carry no suffix: it loads sprites/sky.svg, while night loads
    // sprites/sky_night.svg.
    const std::string suffix = name == "meadow" ? "" : "_" + name;
    auto set = [](const Ref<SpriteRenderer>& r, const std::string& path) {
        if (r) r->sprite = Sprite::Load(path);
    };
    set(sky, "sprites/sky" + suffix + ".svg");
    for (auto& r : hillsFar) set(r, "sprites/hills_far" + suffix + ".svg");
    for (auto& r : hillsNear) set(r, "sprites/hills_near" + suffix + ".svg");
    for (auto& r : groundTiles) set(r, "sprites/ground" + suffix + ".svg");
    if (groundDeep) groundDeep->color = name == "night" ? Color{0.227f, 0.161f, 0.118f, 1.f} : Color{0.392f, 0.247f, 0.129f, 1.f};
    // The sky's top colour, as the levels clear to.
    if (Camera* camera = Camera::main()) {
        static const std::map<std::string, Color> tops{
            {"meadow", {0.290f, 0.659f, 0.910f, 1.f}}, {"orchard", {0.353f, 0.627f, 0.847f, 1.f}},
            {"sunset", {0.357f, 0.310f, 0.620f, 1.f}}, {"night", {0.059f, 0.114f, 0.239f, 1.f}},
            {"snow", {0.435f, 0.624f, 0.812f, 1.f}}};
        // A world without an entry here leaves the camera's colour as it was.
        if (auto it = tops.find(name); it != tops.end()) camera->backgroundColor = it->second;
    }
    for (size_t i = 0; i < worldButtons.size() && i < EditorWorlds().size(); ++i) {
        // The current world's button is switched off. The buttons stand in the order of
        // EditorWorlds, the same index that SetWorld takes.
        if (worldButtons[i]) worldButtons[i]->interactable = EditorWorlds()[i] != name;
    }
}

// A new message replaces the one on show and starts its three seconds afresh.
void LevelEditor::ShowStatus(const std::string& text) {
    if (!status) return;
    status->text = text;
    statusUntil_ = Time::unscaledTime() + kStatusSeconds;
}

// The step taken back may have been a change of world, so the backdrop is redrawn along with the
// pieces. With nothing to undo the screen is left alone.
void LevelEditor::Undo() {
    if (!Level().Undo()) return;
    RefreshBackdrop();
    RebuildPreviews();
    Refresh();
}

void LevelEditor::Redo() {
    if (!Level().Redo()) return;
    RefreshBackdrop();
    RebuildPreviews();
    Refresh();
}

void LevelEditor::ToggleGrid() {
    // The grid is a setting of the session, not of the level, so switching it is no edit and
    // cannot be undone.
    Session().grid = !Session().grid;
    Refresh();
}

void LevelEditor::DeleteSelected() {
    if (selected_ == 0 || !Level().Delete(selected_)) return;
    selected_ = 0;
    RebuildPreviews();
    Refresh();
}

void LevelEditor::DuplicateSelected() {
    if (selected_ == 0) return;
    const int id = Level().Duplicate(selected_);
    if (id == 0) return;
    // The copy becomes the selection, so the next drag or turn acts on it and not on the original.
    selected_ = id;
    RebuildPreviews();
    Refresh();
}

void LevelEditor::OpenBackdrop() {
    ClosePanels();
    if (backdropPanel) backdropPanel->SetActive(true);
}

void LevelEditor::OpenQueue() {
    ClosePanels();
    RefreshQueue();
    if (queuePanel) queuePanel->SetActive(true);
}

void LevelEditor::OpenMore() {
    ClosePanels();
    if (morePanel) morePanel->SetActive(true);
}

void LevelEditor::ClosePanels() {
    // The prove panel is left out because it belongs to the running job: Prove opens it, and
    // CancelProve or the end of the proof closes it.
    for (Ref<GameObject>* p : {&backdropPanel, &queuePanel, &morePanel, &resultPanel, &unsavedPanel}) {
        if (*p) (*p)->SetActive(false);
    }
}

void LevelEditor::SetWorld(int index) {
    if (index < 0 || static_cast<size_t>(index) >= EditorWorlds().size()) return;
    if (Level().SetWorld(EditorWorlds()[static_cast<size_t>(index)])) {
        RefreshBackdrop();
        Refresh();
    }
    ClosePanels();
}

void LevelEditor::AddVegetable(int kind) {
    if (kind < 0 || static_cast<size_t>(kind) >= EditorVegetables().size()) return;
    // Works on a copy, so the level changes only through SetQueue. A full queue or an unknown kind
    // changes nothing.
    std::vector<std::string> queue = Level().document().queue;
    if (queue.size() >= static_cast<size_t>(EditorLevel::kMaxQueue)) return;
    queue.push_back(EditorVegetables()[static_cast<size_t>(kind)]);
    if (Level().SetQueue(queue)) Refresh();
}

void LevelEditor::RemoveVegetable(int slot) {
    std::vector<std::string> queue = Level().document().queue;
    // Checks the slot before the erase, which needs a valid position, and refuses to go below the
    // shortest allowed queue.
    if (slot < 0 || static_cast<size_t>(slot) >= queue.size() || queue.size() <= static_cast<size_t>(EditorLevel::kMinQueue)) return;
    queue.erase(queue.begin() + slot);
    if (Level().SetQueue(queue)) Refresh();
}

// ---------- saving, playing, proving ----------

bool LevelEditor::SaveNow() {
    EditorSession& session = Session();
    // A level that came without a name (an old file, a test) gets one now.
    if (session.level.document().name.empty()) session.level.SetName(EditorSession::NewLevelName(world()));
    std::string error;
    const std::string text = SceneText(&error);
    if (text.empty()) {
        Log::Warning("The level could not be written out: " + error);
        ShowStatus(Ui("SaveFailed"));
        return false;
    }
    // A level that was never saved passes an empty id. The id that comes back is kept in the
    // session, so the next save goes to the same level.
    auto id = MyLevels::ForGame().Save(world(), session.id, text, &error);
    if (!id) {
        Log::Warning("The level could not be saved: " + error);
        ShowStatus(Ui("SaveFailed"));
        return false;
    }
    session.id = *id;
    // Reached only after a successful save; on every failure above, the changes still count as
    // unsaved.
    session.level.MarkSaved();
    // Also needed because the level may just have been given a name, so the hash is taken from the
    // text as it now stands.
    Refresh();
    return true;
}

void LevelEditor::Save() {
    if (SaveNow()) ShowStatus(Ui("Saved"));
}

// Plays the level as it stands, unsaved edits included, and saves nothing. The session keeps the
// level and its history for the way back.
void LevelEditor::Play() {
    std::string error;
    const std::string text = SceneText(&error);
    if (text.empty()) {
        Log::Warning("The level could not be written out: " + error);
        ShowStatus(Ui("SaveFailed"));
        return;
    }
    CustomLevelPlay::Start(world(), Session().id, text, CustomLevelPlay::Origin::Editor);
}

void LevelEditor::Prove() {
    // job_ doubles as the sign that a proof is running, so there is only one at a time.
    if (job_ || !ProveJob::RunsBesideTheGame()) return;
    std::string error;
    const std::string text = SceneText(&error);
    if (text.empty()) {
        ShowStatus(Ui("SaveFailed"));
        return;
    }
    ProveOptions options;
    options.assets = world().assetRoot();
    if (!Level().document().name.empty()) options.name = Level().document().name;
    job_ = std::make_unique<ProveJob>(text, options);
    job_->Start();
    ClosePanels();
    if (provePanel) provePanel->SetActive(true);
    // Fills in the bar and the stage at once, so the panel does not show old values until the next
    // frame.
    UpdateProve();
}

// Gives up the running proof and leaves the session's last finished one in place, so a level
// proven before can still be finished.
void LevelEditor::CancelProve() {
    if (job_) job_->Cancel();
    job_.reset();
    if (provePanel) provePanel->SetActive(false);
}

void LevelEditor::UpdateProve() {
    if (!job_) return;
    job_->Update();
    if (proveFill) proveFill->SetAnchorMax({Mathf::Clamp01(job_->progress()), 1.f});
    if (proveStage) {
        switch (job_->stage()) {
            case ProveStage::StandStill: proveStage->text = Ui("StageStandStill"); break;
            case ProveStage::Solve: proveStage->text = Ui("StageSolve"); break;
            case ProveStage::Rate: proveStage->text = Ui("StageRating"); break;
            default: break;
        }
    }
    if (!job_->finished()) return;
    // Copied out before job_ is reset, since the result belongs to the job. From here on the
    // session holds it, which lets it outlast this scene.
    Session().proof = std::make_shared<const ProveResult>(job_->result());
    job_.reset();
    if (provePanel) provePanel->SetActive(false);
    // Comes before Refresh because it may select the piece that moved, and Refresh then sets the
    // buttons for that selection and the finish button for the new proof.
    ShowProveResult(*Session().proof);
    Refresh();
}

// Reports the first hurdle the level failed, in the order of the proof: loading, standing still,
// then winning. Only a won level gets a number of throws, a difficulty and, if a timeline was
// recorded, the button to watch it.
void LevelEditor::ShowProveResult(const ProveResult& result) {
    std::string verdict, details;
    bool watch = false;
    if (!result.loaded) {
        verdict = Ui("ProveFailed");
        details = result.error.substr(0, 120);
    } else if (!result.standStill.standsStill) {
        // Only the first fault is named, and a question mark stands in when none is listed.
        const std::string who = result.standStill.faults.empty() ? std::string("?") : result.standStill.faults.front().piece;
        verdict = Ui("PieceMoved", {PieceDisplayName(who)});
        if (!result.standStill.faults.empty()) {
            // Selects the piece that moved, so the player sees which one it is.
            if (int id = PieceIdOfObject(Level().document(), who); id != 0) {
                selected_ = id;
                Highlight();
            }
        }
    } else if (!result.won) {
        verdict = Ui("ProveNoWin");
    } else {
        const size_t throws = result.replay.pulls.size();
        verdict = throws == 1 ? Ui("ProveWinsOne") : Ui("ProveWins", {std::to_string(throws)});
        watch = !result.timeline.empty();
        if (result.rated) {
            static const char* const kWords[] = {"DifficultyEasy", "DifficultyFair", "DifficultyHard", "DifficultyVeryHard"};
            // Clamped so that a rating outside the four words cannot index past the table.
            const int d = std::clamp(static_cast<int>(result.rating.difficulty), 0, 3);
            details = Ui("Difficulty", {Ui(kWords[d])});
        }
    }
    if (resultVerdict) resultVerdict->text = verdict;
    if (resultDetails) resultDetails->text = details;
    if (resultWatch) resultWatch->gameObject()->SetActive(watch);
    if (resultPanel) resultPanel->SetActive(true);
}

void LevelEditor::WatchReplay() {
    // Makes sure that there is a proof to read and that its throws were made on this very scene.
    // On a changed level the same throws could end differently.
    if (!ProvenNow()) return;
    std::string error;
    // Parsed before the level starts, so a timeline that cannot be read leaves the player in the
    // editor.
    auto timeline = ScriptedInput::ParseText(Session().proof->timeline, "proof", error);
    if (!timeline) {
        Log::Warning("The proof's throws cannot be shown: " + error);
        return;
    }
    const std::string text = SceneText();
    CustomLevelPlay::Start(world(), Session().id, text, CustomLevelPlay::Origin::Editor);
    // Counted from the level's first frame, which is the next one.
    if (auto* input = world().GetService<InputService>()) input->SetSource(std::move(timeline));
}

// Takes a proof of the level as it now stands, saves it if needed, and only then marks the stored
// level with the proof's hash. A failed save stops before the mark.
void LevelEditor::Finish() {
    if (!ProvenNow()) {
        ShowStatus(Ui("NotProven"));
        return;
    }
    if (Level().HasUnsavedChanges() || Session().id.empty()) {
        if (!SaveNow()) return;
    }
    std::string error;
    if (!MyLevels::ForGame().MarkFinished(Session().id, Session().proof->sceneHash, &error)) {
        Log::Warning("The level could not be marked finished: " + error);
        ShowStatus(Ui("NotProven"));
        return;
    }
    ShowStatus(Ui("Finished"));
}

// ---------- files and links ----------

void LevelEditor::Export() {
    ClosePanels();
    // The export works from the stored level by its id, so unsaved edits have to be written first
    // or they would be missing from it.
    if ((Level().HasUnsavedChanges() || Session().id.empty()) && !SaveNow()) return;
    std::string error;
    auto where = ExportLevel(Session().id, &error);
    if (!where) {
        Log::Warning("The level could not be exported: " + error);
        ShowStatus(Ui("SaveFailed"));
        return;
    }
    ShowStatus(Ui("ExportedTo", {*where}));
}

void LevelEditor::Import() {
    ClosePanels();
    std::string id;
    // A negative count means that the choice is still open and Update will pick it up, zero that
    // nothing was found, and otherwise the level with this id is opened.
    const int count = BeginImport(world(), &id);
    if (count < 0) return;  // the browser's file chooser: the file comes in a later frame
    if (count == 0) {
        ShowStatus(Ui("ImportFailed", {ImportFolder().string()}));
        return;
    }
    OpenImported(id);
}

// The editor opens the level it brought in; the level it showed stays in "My levels" if it was saved.
void LevelEditor::OpenImported(const std::string& id) {
    std::string error;
    auto text = MyLevels::ForGame().Load(id, &error);
    auto doc = text ? EditorLevel::FromSceneText(world(), *text, &error) : std::nullopt;
    if (!doc) {
        Log::Warning("The imported level cannot be edited: " + error);
        ShowStatus(Ui("ImportFailed", {id}));
        return;
    }
    // The session is replaced only once the text has been loaded and read in full, so a file that
    // cannot be edited leaves the current level untouched.
    EditorSession::Open(id, std::move(*doc));
    // Ids belong to one level, so the old selection could hit an unrelated piece of the new one.
    // It is cleared before the previews are built.
    selected_ = 0;
    RefreshBackdrop();
    RebuildPreviews();
    Refresh();
    ShowStatus(Ui("Imported"));
}

void LevelEditor::Share() {
    ClosePanels();
    // Encodes the document itself and not a stored file, so unsaved edits go into the link and no
    // save is needed first.
    const std::string link = ShareLink::EncodeLevel(Level().document());
    if (link.empty()) {
        ShowStatus(Ui("SaveFailed"));
        return;
    }
    WebPage::ShowLink(std::string(kShareLinkKey) + link);
    ShowStatus(Ui("LinkCopied"));
}

// ---------- leaving ----------

void LevelEditor::Back() {
    // Each press takes back one layer: first a running proof, then an open panel, then the
    // question about unsaved changes, and only then the editor itself. The question is a panel
    // too, so pressing Back on it returns to editing.
    if (job_) {
        CancelProve();
        return;
    }
    if (AnyPanelOpen()) {
        ClosePanels();
        return;
    }
    if (Level().HasUnsavedChanges()) {
        if (unsavedPanel) unsavedPanel->SetActive(true);
        return;
    }
    Leave();
}

void LevelEditor::SaveAndLeave() {
    // If the save fails the editor stays open with the level and shows the failure, so no edits
    // are lost.
    if (SaveNow()) Leave();
}

void LevelEditor::LeaveWithoutSaving() { Leave(); }

void LevelEditor::Leave() {
    ClosePanels();
    if (Session().fromMyLevels) {
        // The page is asked for before its scene is loaded, so that the scene opens on the list
        // the player came from.
        MyLevelsPage::OpenOnArrival();
        world().scenes().LoadScene(CustomLevelPlay::kMyLevelsScene);
    } else {
        world().scenes().LoadScene("MainMenu");
    }
}

}  // namespace vs
