#pragma once

#include <string>
#include <vector>

#include "game/match/Playtest.h"

namespace vs {

// The recorded play-test figures of every level, in game order (level 1 first), as a Markdown table with the
// bands each level leaves and the curve's faults below it.
std::string PlaytestTable(const std::vector<LevelFigures>& levels);

// The difficulty curve as an SVG picture: each model's win rate per level over the worlds, the bands' floors,
// and the share of the aiming player's wins that reach each medal.
bool WriteDifficultyChart(const std::string& path, const std::vector<LevelFigures>& levels);

}  // namespace vs
