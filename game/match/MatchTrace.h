#pragma once

namespace vs {

// The game's share of the headless state trace: the match state and score of each frame, and the health
// of every pig and block (traced also when it has no body).
void InstallMatchTrace();

}  // namespace vs
