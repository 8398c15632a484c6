/*
 * Supplies the game's own fields to the engine's state trace by setting two hooks on StateTrace.
 * The frame hook reads the static match state and the score keeper, and the object hook looks for
 * a component that has health.
 */
#include "game/match/MatchTrace.h"

#include "engine/core/GameObject.h"
#include "engine/platform/StateTrace.h"
#include "game/level/Brick.h"
#include "game/level/Bucket.h"
#include "game/level/Farmitems.h"
#include "game/level/Kafes.h"
#include "game/level/Pig.h"
#include "game/match/GameManager.h"
#include "game/progress/ScoreManager.h"

namespace vs {

namespace {

// The health of a pig or block; false for anything else.
bool HealthOf(GameObject& o, float& health) {
    // The first component found decides, so an object with both a Pig and a Brick reports the
    // Pig's health.
    if (auto* pig = o.GetComponent<Pig>()) {
        health = pig->Health;
    } else if (auto* brick = o.GetComponent<Brick>()) {
        health = brick->Health;
    } else if (auto* bucket = o.GetComponent<Bucket>()) {
        health = bucket->Health;
    } else if (auto* item = o.GetComponent<Farmitems>()) {
        health = item->Health;
    } else if (auto* cage = o.GetComponent<Kafes>()) {
        health = cage->Health;
    } else {
        return false;
    }
    return true;
}

}  // namespace

void InstallMatchTrace() {
    StateTrace::frameFields = [](World&, StateTrace::Json& line) {
        line["state"] = GameStateName(GameManager::CurrentGameState);
        if (ScoreManager* keeper = ScoreManager::instance.get()) {
            line["score"] = keeper->currentScore;
        } else {
            // Null keeps "no score keeper" apart from a real score of 0.
            line["score"] = nullptr;
        }
    };
    StateTrace::objectFields = [](GameObject& o, StateTrace::Json& fields) {
        float health = 0.f;
        // Returns before touching the fields, so an object without health adds nothing to them.
        if (!HealthOf(o, health)) return false;
        fields["health"] = health;
        return true;
    };
}

}  // namespace vs
