/*
 * Fills the type registry once per process, engine types first and then each game subsystem, and
 * finally installs the match trace and the hook that runs after a save is loaded.
 */
#include "game/RegisterGame.h"

#include "engine/content/TypeRegistry.h"
#include "engine/save/SaveStore.h"
#include "game/ads/RegisterAds.h"
#include "game/editor/RegisterEditor.h"
#include "game/level/RegisterLevel.h"
#include "game/match/GameManager.h"
#include "game/match/MatchTrace.h"
#include "game/menu/RegisterMenu.h"
#include "game/progress/CoinRewardFlight.h"
#include "game/progress/RegisterProgress.h"
#include "game/sling/RegisterAbilities.h"

namespace vs {

// Each game subsystem registers its behaviours in its own function; add the call here.
void RegisterGameTypes() {
    // Set before the registrations run, so a repeated or nested call returns at once and nothing
    // is registered twice.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineTypes();
    RegisterMatchTypes();
    RegisterLevelTypes();
    RegisterProgressTypes();
    RegisterMenuTypes();
    RegisterAdsTypes();
    RegisterAbilityTypes();
    RegisterEditorTypes();
    InstallMatchTrace();
    SaveStore::SetAfterLoad(&CoinRewardFlight::SettlePending);
}

}  // namespace vs
