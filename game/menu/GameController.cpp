/*
 * Switches a level between running and paused, and leaves or restarts it. The pause state spans
 * the time scale, the audio listener, the menu panel and isGamePaused, which PauseGame and
 * ResumeGame change together. The exits reset only time and audio, then either pass control to
 * CustomLevelPlay or request a scene load.
 */
#include "game/menu/GameController.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/editor/CustomLevelPlay.h"

namespace vs {

// A second controller in the scene removes its whole object; the first one stays in charge.
void GameController::Awake() {
    if (Instance && Instance.get() != this) {
        SetEnabled(false);
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void GameController::PauseGame() {
    if (isGamePaused) {
        ResumeGame();
        return;
    }
    // The click below is started before the listener is paused, while ResumeGame lifts the pause
    // before playing it.
    Time::SetTimeScale(0.f);
    isGamePaused = true;
    PlayButtonClickSound();
    AudioListener::SetPause(true);
    if (pauseMenuUI) pauseMenuUI->SetActive(true);
}

void GameController::ResumeGame() {
    // Sets the scale to 1 rather than to a remembered value, whatever it was before the pause.
    Time::SetTimeScale(1.f);
    isGamePaused = false;
    AudioListener::SetPause(false);
    PlayButtonClickSound();
    if (pauseMenuUI) pauseMenuUI->SetActive(false);
}

// Unlike ResumeGame, this leaves isGamePaused and the pause menu untouched and plays no click.
void GameController::RestoreTimeAndAudio() {
    Time::SetTimeScale(1.f);
    AudioListener::SetPause(false);
}

void GameController::LoadMainMenu() {
    PlayButtonClickSound();
    RestoreTimeAndAudio();
    // A custom level has its own way out, so the return keeps the main menu load from being
    // requested as well.
    if (CustomLevelPlay::Active(world())) {
        CustomLevelPlay::Leave(world());
        return;
    }
    world().scenes().LoadScene("MainMenu");
}

void GameController::LoadUpgerademenu() {
    PlayButtonClickSound();
    RestoreTimeAndAudio();
    world().scenes().LoadScene("Fruits 1");
}

void GameController::RestartGame() {
    PlayButtonClickSound();
    RestoreTimeAndAudio();
    // Rewinds the music explicitly, so it starts from the beginning on both restart paths below.
    if (backgroundMusic) {
        backgroundMusic->Stop();
        backgroundMusic->SetTime(0.f);
        backgroundMusic->Play();
    }
    if (CustomLevelPlay::Active(world())) {
        CustomLevelPlay::Restart(world());
        return;
    }
    world().scenes().LoadScene(world().scenes().activeName());
}

void GameController::PlayButtonClickSound() {
    if (buttonClickSound) {
        buttonClickSound->Play();
    } else {
        Log::Warning("ButtonClickSound atanmamış!");
    }
}

}  // namespace vs
