/*
 * Entry point for registering the menu behaviours with the shared TypeRegistry. It registers a few
 * types itself and calls two helpers for the rest, so one call to RegisterMenuTypes covers all
 * three groups. Each string is the name scene data uses, so renaming a C++ member is harmless
 * while changing its string breaks the scenes that name it.
 */
#include "game/menu/RegisterMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/menu/BackButton.h"
#include "game/menu/BackKey.h"
#include "game/menu/GameController.h"
#include "game/menu/GameSet.h"
#include "game/menu/RegisterMenuScreens.h"

namespace vs {

void RegisterMenuTypes() {
    // Set before the work starts, so later calls return without registering anything twice.
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = TypeRegistry::Instance();

    // The spelling of LoadUpgerademenu is part of the scene format: the string must match what
    // scene files contain.
    registry.Register<GameController>("GameController")
        .Field("pauseMenuUI", &GameController::pauseMenuUI)
        .Field("buttonClickSound", &GameController::buttonClickSound)
        .Field("backgroundMusic", &GameController::backgroundMusic)
        .Op("PauseGame", &GameController::PauseGame)
        .Op("ResumeGame", &GameController::ResumeGame)
        .Op("LoadMainMenu", &GameController::LoadMainMenu)
        .Op("LoadUpgerademenu", &GameController::LoadUpgerademenu)
        .Op("RestartGame", &GameController::RestartGame)
        .Op("PlayButtonClickSound", &GameController::PlayButtonClickSound);

    // This helper relies on the guard above, whereas RegisterMenuScreenTypes below keeps its own.
    RegisterBackNavigationTypes();
    registry.Register<BackButton>("BackButton").Op("GoToPreviousScene", &BackButton::GoToPreviousScene);

    registry.Register<GameSet>("GameSet")
        .Field("score", &GameSet::score)
        .Field("currentScore", &GameSet::currentScore)
        .Field("scoreToUnlockNextLevel", &GameSet::scoreToUnlockNextLevel)
        .Field("gameOverPanel", &GameSet::gameOverPanel)
        .Field("scoreText", &GameSet::scoreText)
        .Op("AddScore", &GameSet::AddScore)
        .Op("LevelComplete", &GameSet::LevelComplete)
        .Op("LoadNextLevel", &GameSet::LoadNextLevel)
        .Op("GameOver", &GameSet::GameOver)
        .Op("ResetGame", &GameSet::ResetGame);

    RegisterMenuScreenTypes();
}

}  // namespace vs
