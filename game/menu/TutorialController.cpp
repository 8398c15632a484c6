#include "game/menu/TutorialController.h"

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vs {

void TutorialController::Start() {
    if (animator) animator->updateMode = Animator::UpdateMode::UnscaledTime;
    if (tutorialPanel) tutorialPanel->SetActive(false);
    Ref<TutorialController> self = this;
    if (closeButton) closeButton->onClick.AddListener([self] {
        if (self) self->CloseTutorial();
    });
    if (openButton) {
        openButton->onClick.AddListener([self] {
            if (self) self->OpenTutorial();
        });
        openButton->gameObject()->SetActive(false);
    }
    languageSubscription_ = Localization::Instance().SubscribeLanguageChanged([self](LanguageType) {
        if (self) self->ShowCaption();
    });
    StartRoutine(DelayedStart());
}

// A scene that goes while the tutorial runs must not leave the next one with a stopped clock.
void TutorialController::OnDestroy() {
    if (languageSubscription_ != 0) Localization::Instance().Unsubscribe(languageSubscription_);
    if (running_) Time::SetTimeScale(1.f);
}

Routine TutorialController::DelayedStart() {
    co_await WaitForSecondsRealtime(openDelay);
    OpenTutorial();
}

// A new run replaces one still going, so two runs never fight over the clips or close each other early.
void TutorialController::OpenTutorial() {
    StopRun();
    running_ = true;
    run_ = StartRoutine(RunTutorial());
}

Routine TutorialController::RunTutorial() {
    Time::SetTimeScale(0.f);
    if (tutorialPanel) tutorialPanel->SetActive(true);
    if (openButton) openButton->gameObject()->SetActive(false);
    for (int clip = 0; clip < static_cast<int>(kClipStates.size()); ++clip) {
        ShowClip(clip);
        co_await WaitForSecondsRealtime(clip == 0 ? firstTutorialDuration : secondTutorialDuration);
    }
    running_ = false;
    CloseTutorial();
}

void TutorialController::ShowClip(int clip) {
    clip_ = clip;
    if (animator) animator->Play(kClipStates[static_cast<size_t>(clip)]);
    ShowCaption();
}

void TutorialController::ShowCaption() {
    if (!clipCaption || clip_ >= static_cast<int>(clipCaptions.size())) return;
    clipCaption->text = clipCaptions[static_cast<size_t>(clip_)].GetLocalizedString();
}

void TutorialController::StopRun() {
    if (running_) StopRoutine(run_);
    running_ = false;
}

// Closing by hand ends the run, so its remaining clips and its own close step never come.
void TutorialController::CloseTutorial() {
    StopRun();
    if (tutorialPanel) tutorialPanel->SetActive(false);
    Time::SetTimeScale(1.f);
    if (openButton) openButton->gameObject()->SetActive(true);
}

}  // namespace vs
