#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/match/ReplayDriver.h"

namespace vs {

// Simulated players, for measuring how hard a level is for people rather than whether it can be won.
//   casual: throws anywhere over the useful angles, half of them at full pull and the rest shorter, and taps
//           at a random moment of most flights;
//   aiming: aims at a pig through the slingshot's own dotted preview, choosing the clearest path, throws it
//           with a person's error (1.5 degrees, 3 % of the pull) and taps about when the preview meets
//           something (a tenth of a second either way);
//   aiming-notap: the same player, never tapping (to tell what the abilities are worth).
enum class PlayerModel { Casual, Aiming, AimingNoTap };

const char* ModelName(PlayerModel model);
std::optional<PlayerModel> ParseModel(const std::string& name);

struct AttemptResult {
    bool won = false;
    int throws = 0;
    int score = 0;
};

struct ModelFigures {
    PlayerModel model = PlayerModel::Casual;
    int attempts = 0;
    int wins = 0;
    double winRate = 0, low = 0, high = 0;  // per attempt, with its 95 % (Wilson) interval
    double throwsToWin = 0;                 // mean over the wins
    int scoreP10 = 0, scoreP50 = 0, scoreP90 = 0;  // of the wins
    double silver = 0, gold = 0, platinum = 0;     // share of the wins reaching at least that medal
};

struct LevelFigures {
    std::string scene;
    int budget = 0;
    int bestPossible = 0;  // every pig, block and boss, won with the first vegetable
    std::vector<std::string> introduces;  // vegetables no earlier level of the build list has
    std::vector<ModelFigures> models;
    int perturbations = 0, perturbationWins = 0;  // of the committed replay; 0 tried when there is none
    std::vector<float> scoringPulls;              // pull lengths (fractions of the maximum) that score at all
    float pigPixels = 0;        // the smallest pig's height in the opening view at 1280x720
    float structureShare = 0;   // the pieces' height over the opening view's height at 1280x720
    // Bands the level is known not to meet, from its record: reported, but not a failure.
    std::vector<std::string> accepted;

    // The figures of one model, or null when it was not played.
    const ModelFigures* Of(PlayerModel model) const;
};

struct PlaytestOptions {
    int attempts = 1000;
    // Empty: casual and aiming, and aiming-notap where the level introduces a vegetable.
    std::vector<PlayerModel> models;
    int threads = 1;
    uint32_t seed = 1;
    int perturbations = 40;
    bool surveys = true;  // perturbations, pull lengths and the opening view
    // Each run goes on from a forked copy of the level played once to its first throw, where the platform
    // can fork; the figures are the same either way.
    bool forked = true;
    std::function<void(const std::string& what, int done, int of)> progress;
};

// A vegetable's kind from its object's name: "Tomato 3" is a "Tomato".
std::string VegetableKind(const std::string& objectName);

// Win rate interval for `wins` of `n` (Wilson score; z 1.96 is 95 %, 3.29 is 99.9 %).
void WilsonInterval(int wins, int n, double& low, double& high, double z = 1.959964);

// A level's figures as they are recorded, and back (what the record does not hold stays at its default).
nlohmann::json FiguresToJson(const LevelFigures& figures, int attempts, uint32_t seed);
LevelFigures FiguresFromJson(const std::string& scene, const nlohmann::json& record);

// One attempt of a simulated player, from the level's first tap to its end; deterministic for a seed.
// The game types must be registered.
AttemptResult PlayAttempt(const std::string& assets, const std::string& scene, PlayerModel model, uint64_t seed);
// The same on a level given as scene text (a player's), loaded under the name `scene`.
AttemptResult PlayAttempt(const std::string& assets, const std::string& scene,
                          std::shared_ptr<const std::string> sceneText, PlayerModel model, uint64_t seed);

// Every figure of a level for the chosen models. Attempts run on `threads` threads; each attempt's seed
// depends only on the options' seed, the level, the model and its number, so the figures do not depend on
// the thread count.
LevelFigures PlaytestLevel(const std::string& assets, const std::string& scene, const PlaytestOptions& options);

}  // namespace vs

namespace vs {

// Where a level's figures leave the bands the curve is designed to: each entry says which and by how much.
// `number` is the level's place in the game (1 for the first). With `sampled`, a win rate is judged by its
// interval, so that a small sample fails only where it shows the level clearly out of its band.
std::vector<std::string> BandFaults(int number, const LevelFigures& figures, bool sampled);

// A level's record may name bands it is known not to meet ("acceptedFaults": the start of each fault's
// text), where no layout can meet them; such faults are still reported. Reads them from the level's entry.
std::vector<std::string> AcceptedFaults(const nlohmann::json& levelRecord);
bool IsAccepted(const std::string& fault, const std::vector<std::string>& accepted);

// The curve across levels: within each world of five the aiming player's rate is highest on its first level
// and lowest on its set piece, and each world's first level is easier than the set piece before it.
// `aiming[i]` is level i+1's rate.
std::vector<std::string> CurveFaults(const std::vector<double>& aiming);

}  // namespace vs
