/*
 * Pulses the hint's text on unscaled time, and switches the whole object off at a tap or once the
 * match leaves Start.
 */
#include "game/match/TapToStartHint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/match/GameManager.h"

namespace vs {

void TapToStartHint::Update() {
    if (Input::anyTapBegan() || GameManager::CurrentGameState != GameState::Start) {
        gameObject()->SetActive(false);
        return;
    }
    if (auto* text = gameObject()->GetComponent<Text>(); text && pulsePeriod > 0.f) {
        float phase = std::fmod(Time::unscaledTime(), pulsePeriod) / pulsePeriod;
        // Opacity is 1 at phase 0 and falls to 0.6 at phase 0.5.
        text->color.a = 0.8f + 0.2f * std::cos(phase * 2.f * Mathf::PI);
    }
}

}  // namespace vs
