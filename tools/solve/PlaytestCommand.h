#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/match/Playtest.h"

namespace vs {

// `veggie-tool playtest SCENE|--all [--attempts N] [--model M] [--threads N] [--seed S] [--record]`:
// prints each level's figures and, with --record, keeps them in ASSETS/replays/records.json under the
// level's "playtest". Returns the process's exit code.
int RunPlaytest(const std::string& assets, const std::vector<std::string>& args);

}  // namespace vs
