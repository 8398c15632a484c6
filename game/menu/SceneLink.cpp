/*
 * Loads the scene named by the behaviour; an empty name loads nothing and logs the object's name
 * instead.
 */
#include "game/menu/SceneLink.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vs {

void SceneLink::Open() {
    if (sceneName.empty()) {
        Log::Warning("SceneLink on '" + gameObject()->name + "' has no scene name");
        return;
    }
    world().scenes().LoadScene(sceneName);
}

}  // namespace vs
