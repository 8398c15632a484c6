/*
 * Carries out the two answers to a quit question; Cancel does nothing without a panel.
 */
#include "game/menu/QuitGame.h"

#include "engine/core/Log.h"
#include "engine/core/Application.h"

namespace vs {

void QuitGame::Quit() {
    Log::Info("Quitting the game");
    Application::Quit();
}

void QuitGame::Cancel() {
    if (panel) panel->SetActive(false);
}

}  // namespace vs
