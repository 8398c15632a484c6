#pragma once

#include <string>

#include "game/editor/EditorLevel.h"

namespace vs::test {

// A level as the editor makes it: one pig on the ground within easy reach of three tomatoes, and with
// `loosePlank` a wooden plank left in the air above it. Empty when the editor refuses any of it.
inline std::string TinyLevel(bool loosePlank = false) {
    const std::string assets = VS_SOURCE_ASSETS;
    EditorLevel level;
    int pig = level.Add(assets, "Pig", {3.f, 0.f});
    if (!level.SetName("Tiny") || !level.SetQueue({"Tomato", "Tomato", "Tomato"}) || !pig ||
        !level.Move(pig, SnapOntoBelow(assets, level.document(), *level.Find(pig), pig)) ||
        (loosePlank && !level.Add(assets, "BrickWood", {6.f, 6.f}))) {
        return {};
    }
    return level.ToSceneText(assets);
}

}  // namespace vs::test
