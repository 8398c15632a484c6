/*
 * Makes the back-key, quit-question, start-hint and turn-phone behaviours known to the
 * TypeRegistry, pairing each name with a member of the class.
 */
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/match/TapToStartHint.h"
#include "game/match/TurnPhoneCard.h"
#include "game/sling/SlingShot.h"
#include "game/sling/TouchController.h"
#include "game/menu/BackKey.h"
#include "game/menu/QuitGame.h"

namespace vs {

void RegisterBackNavigationTypes() {
    auto& registry = TypeRegistry::Instance();
    // GoBack is registered as an Op, so it can be called by name like a button's action.
    registry.Register<BackKey>("BackKey")
        .Field("buttons", &BackKey::buttons)
        .Field("fallbackPanel", &BackKey::fallbackPanel)
        .Op("GoBack", &BackKey::GoBack);
    registry.Register<QuitGame>("QuitGame")
        .Field("panel", &QuitGame::panel)
        .Op("Quit", &QuitGame::Quit)
        .Op("Cancel", &QuitGame::Cancel);
    registry.Register<TapToStartHint>("TapToStartHint").Field("pulsePeriod", &TapToStartHint::pulsePeriod);
    // All three fields are references to other things in the scene; no Op is offered.
    registry.Register<TurnPhoneCard>("TurnPhoneCard")
        .Field("card", &TurnPhoneCard::card)
        .Field("slingshot", &TurnPhoneCard::slingshot)
        .Field("touchController", &TurnPhoneCard::touchController);
}

}  // namespace vs
