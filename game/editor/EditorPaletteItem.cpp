/*
 * Forwards a tile's press, drag and release to the level editor as the start, movement and end of
 * one placement.
 */
#include "game/editor/EditorPaletteItem.h"

#include "game/editor/LevelEditor.h"

namespace vs {

void EditorPaletteItem::OnPointerDown(Vector2 screenPoint) {
    if (editor) editor->BeginPlacing(entry, screenPoint);
}

void EditorPaletteItem::OnDrag(Vector2 screenPoint) {
    if (editor) editor->DragPlacing(screenPoint);
}

void EditorPaletteItem::OnPointerUp(Vector2 screenPoint) {
    if (editor) editor->EndPlacing(screenPoint);
}

}  // namespace vs
