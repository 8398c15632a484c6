#include "game/menu/QuitGame.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vs {

void QuitGame::Quit() {
    Log::Info("Quitting the game");
    if (World* world = World::Current()) world->RequestQuit();
}

void QuitGame::Cancel() {
    if (panel) panel->SetActive(false);
}

}  // namespace vs
