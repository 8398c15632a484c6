#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vs {

class AudioSource;

// The pause controller of a level scene: pause and resume (game time scale, the listener's pause, the
// pause menu), the free restart and the ways out to the main menu and the upgrade shop. Leaving or
// restarting always restores time scale 1 and unpaused audio first, so the next scene never starts frozen.
// Driven by scene controls; main thread only.
class GameController final : public Behaviour {
  public:
    // The live controller of the current scene; empty once its object is gone.
    static inline thread_local Ref<GameController> Instance;

    Ref<GameObject> pauseMenuUI;
    Ref<AudioSource> buttonClickSound;
    Ref<AudioSource> backgroundMusic;

    void Awake() override;

    // Toggles: resumes when paused, pauses otherwise.
    void PauseGame();
    // Always returns to running; also clears a pause set elsewhere (an ad's audio pause, a stopped clock).
    void ResumeGame();
    void LoadMainMenu();
    void LoadUpgerademenu();
    // Reloads the active scene by name, free of charge.
    void RestartGame();
    void PlayButtonClickSound();

    bool isPaused() const { return isGamePaused; }

  private:
    void RestoreTimeAndAudio();

    bool isGamePaused = false;
};

}  // namespace vs
