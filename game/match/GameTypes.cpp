/*
 * Maps each match state to its enumerator's spelling for output such as traces, with "?" for a
 * value outside the enum.
 */
#include "game/match/GameTypes.h"

namespace vs {

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Start: return "Start";
        case GameState::BirdMovingToSlingshot: return "BirdMovingToSlingshot";
        case GameState::Playing: return "Playing";
        case GameState::Won: return "Won";
        case GameState::Lost: return "Lost";
    }
    return "?";
}

}  // namespace vs
