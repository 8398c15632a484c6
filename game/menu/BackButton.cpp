/*
 * Steps back through the build order by loading the active scene's index minus one: from index 3
 * it loads 2.
 */
#include "game/menu/BackButton.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vs {

void BackButton::GoToPreviousScene() {
    int index = world().scenes().activeBuildIndex();
    if (index <= 0) {
        Log::Info("Bu sahneden daha önceki bir sahne yok!");
        return;
    }
    world().scenes().LoadScene(index - 1);
}

}  // namespace vs
