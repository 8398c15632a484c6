#include "game/match/TurnPhoneCard.h"

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/menu/GameController.h"
#include "game/sling/SlingShot.h"
#include "game/sling/TouchController.h"

namespace vs {

void TurnPhoneCard::Update() {
    const bool upright = Screen::height() > Screen::width();
    if (upright && !shown_) Show();
    else if (!upright && shown_) Hide();
}

void TurnPhoneCard::OnDestroy() {
    // Leaving the level upright (its Back key) must not leave the next scene without time.
    if (shown_) Hide();
}

void TurnPhoneCard::Show() {
    shown_ = true;
    savedTimeScale_ = Time::timeScale();
    Time::SetTimeScale(0.f);
    if (card) card->SetActive(true);
    // A pull under way goes on (the finger is still down); a waiting slingshot takes no grab under the card.
    heldSling_ = slingshot && slingshot->enabled() && slingshot->slingshotState != SlingshotState::UserPulling;
    if (heldSling_) slingshot->SetEnabled(false);
    heldTouch_ = touchController && touchController->enabled();
    if (heldTouch_) touchController->SetEnabled(false);
}

void TurnPhoneCard::Hide() {
    shown_ = false;
    if (card) card->SetActive(false);
    if (heldSling_ && slingshot) slingshot->SetEnabled(true);
    if (heldTouch_ && touchController) touchController->SetEnabled(true);
    heldSling_ = heldTouch_ = false;
    const bool paused = GameController::Instance && GameController::Instance->isPaused();
    if (!paused) Time::SetTimeScale(savedTimeScale_);
}

}  // namespace vs
