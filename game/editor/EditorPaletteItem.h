#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace vs {

class LevelEditor;

// One tile of the editor's palette. Pressing it and dragging into the level places its piece where the
// finger lets go; a tap places it in the middle of the view. Made by the LevelEditor at run time.
class EditorPaletteItem final : public Selectable {
  public:
    std::string entry;  // the palette entry's name
    Ref<LevelEditor> editor;

    void OnPointerDown(Vector2 screenPoint) override;
    void OnDrag(Vector2 screenPoint) override;
    void OnPointerUp(Vector2 screenPoint) override;
};

}  // namespace vs
