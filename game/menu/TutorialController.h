#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedString.h"

namespace vs {

class Animator;
class Button;
class Text;

// The vegetables' tutorial: a panel on which the animator plays one clip per vegetable in a fixed order,
// on real time while the game's clock stands still. It starts by itself openDelay seconds after the scene
// opens and again from openButton; closing (by hand or at its end) hides it and lets the game run.
// Main thread only.
class TutorialController final : public Behaviour {
  public:
    static constexpr std::array<const char*, 5> kClipStates = {
        "CheryTomato_Tutorial", "Tomato_Tutorial", "Cucumber_Tutorial", "Pepper_Tutorial", "Potato_Tutorial"};

    Ref<GameObject> tutorialPanel;
    Ref<Animator> animator;
    Ref<Button> closeButton;
    Ref<Button> openButton;
    float firstTutorialDuration = 10.f;
    float secondTutorialDuration = 14.f;
    float openDelay = 5.f;
    // Optional: a label that explains the clip on show, one text per clip in kClipStates order.
    Ref<Text> clipCaption;
    std::vector<LocalizedString> clipCaptions;

    void Start() override;
    void OnDestroy() override;

    void OpenTutorial();
    void CloseTutorial();

    bool isRunning() const { return running_; }
    // The clip on show (an index into kClipStates), or -1 while no run is going.
    int currentClip() const { return running_ ? clip_ : -1; }

  private:
    Routine DelayedStart();
    Routine RunTutorial();
    void ShowClip(int clip);
    void ShowCaption();
    void StopRun();

    RoutineId run_{};
    bool running_ = false;
    int clip_ = 0;
    Localization::SubscriptionId languageSubscription_ = 0;
};

}  // namespace vs
