#pragma once

#include "engine/content/Template.h"
#include "engine/core/Math.h"

namespace vs {

class ScoreManager;
class World;

// Where level objects hand their points to the scene's score keeper. A scene without one (a test bench, a
// menu) still plays: the points are dropped with a warning instead of a crash.
class LevelScore final {
  public:
    // The scene's score keeper, or null after logging the warning.
    static ScoreManager* Keeper();
    // AddScore on the keeper when there is one.
    static void Add(int points);
    // The score pop-up at `position`, unrotated.
    static void Popup(World& world, const Template& popup, Vector3 position);

    static constexpr const char* kMissingKeeper = "ScoreManager instance not found!";
};

}  // namespace vs
