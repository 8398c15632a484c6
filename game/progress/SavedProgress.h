#pragma once

#include <cstdint>
#include <limits>

#include "engine/save/SaveStore.h"

namespace vs {

// The saved counters that play depends on, read within the range the game itself writes: an edited or
// damaged save must not lock level 1 or leave the player in debt.
inline int32_t StoredCoins(const SaveStore& store = SaveStore::Instance()) {
    return store.GetIntIn("Coins", 0, 0, std::numeric_limits<int32_t>::max());
}

inline int32_t StoredLevelReached(const SaveStore& store = SaveStore::Instance()) {
    return store.GetIntIn("levelReached", 1, 1, std::numeric_limits<int32_t>::max());
}

}  // namespace vs
