/*
 * Makes ten behaviour types known to the TypeRegistry, each under a text name with its fields and,
 * for some, callable operations. Member pointers tie the names to the real members, so the
 * compiler catches a removed member but not a misspelt or outdated name. The six ability types
 * share abilitySound, abilityEffect, UseSpecialAbility and ApplyUpgrades, and add fields of their
 * own.
 */
#include "game/sling/RegisterAbilities.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeRegistry.h"
#include "game/sling/Cucumber.h"
#include "game/sling/DestroyAfter.h"
#include "game/sling/HavadaKalma.h"
#include "game/sling/Nar.h"
#include "game/sling/Pepper.h"
#include "game/sling/Potato.h"
#include "game/sling/Tomato.h"
#include "game/sling/TomatoChery.h"
#include "game/sling/TomatoCollision.h"
#include "game/sling/Vegetable.h"

namespace vs {

void RegisterAbilityTypes() {
    auto& r = TypeRegistry::Instance();
    // ApplyUpgrades replaces extraJumpForce with the stored value or 10, so a value set through
    // this field lasts only until that call.
    r.Register<Cucumber>("Cucumber")
        .Field("extraJumpForce", &Cucumber::extraJumpForce)
        .Field("abilitySound", &Cucumber::abilitySound)
        .Field("abilityEffect", &Cucumber::abilityEffect)
        .Op("UseSpecialAbility", &Cucumber::UseSpecialAbility)
        .Op("ApplyUpgrades", &Cucumber::ApplyUpgrades);
    // explosionEffect may stay unset; the pepper then speeds up without it.
    r.Register<Pepper>("Pepper")
        .Field("speedBoostx", &Pepper::speedBoostx)
        .Field("explosionEffect", &Pepper::explosionEffect)
        .Field("abilitySound", &Pepper::abilitySound)
        .Field("abilityEffect", &Pepper::abilityEffect)
        .Op("UseSpecialAbility", &Pepper::UseSpecialAbility)
        .Op("ApplyUpgrades", &Pepper::ApplyUpgrades);
    // The two boosts differ by more than case: speedBoost scales x and is left as set, while
    // SpeedBoosty scales y and is overwritten by ApplyUpgrades.
    r.Register<Potato>("Potato")
        .Field("speedBoost", &Potato::speedBoost)
        .Field("SpeedBoosty", &Potato::SpeedBoosty)
        .Field("abilitySound", &Potato::abilitySound)
        .Field("abilityEffect", &Potato::abilityEffect)
        .Op("UseSpecialAbility", &Potato::UseSpecialAbility)
        .Op("ApplyUpgrades", &Potato::ApplyUpgrades);
    r.Register<Tomato>("Tomato")
        .Field("explosionEffect", &Tomato::explosionEffect)
        .Field("explosionEffectB", &Tomato::explosionEffectB)
        .Field("explosionEffectC", &Tomato::explosionEffectC)
        .Field("explosionForce", &Tomato::explosionForce)
        .Field("abilitySound", &Tomato::abilitySound)
        .Field("abilityEffect", &Tomato::abilityEffect)
        .Op("UseSpecialAbility", &Tomato::UseSpecialAbility)
        .Op("ApplyUpgrades", &Tomato::ApplyUpgrades);
    r.Register<TomatoChery>("TomatoChery")
        .Field("explosionEffect", &TomatoChery::explosionEffect)
        .Field("abilitySound", &TomatoChery::abilitySound)
        .Field("abilityEffect", &TomatoChery::abilityEffect)
        .Op("UseSpecialAbility", &TomatoChery::UseSpecialAbility)
        .Op("ApplyUpgrades", &TomatoChery::ApplyUpgrades);
    // cekirdekSayisi is the loop count of the spray, so 0 or less fires no seed yet still marks
    // the ability as used.
    r.Register<Nar>("Nar")
        .Field("cekirdekPrefab", &Nar::cekirdekPrefab)
        .Field("firlatmaHizi", &Nar::firlatmaHizi)
        .Field("cekirdekSayisi", &Nar::cekirdekSayisi)
        .Field("speedBoostnar", &Nar::speedBoostnar)
        .Field("abilitySound", &Nar::abilitySound)
        .Field("abilityEffect", &Nar::abilityEffect)
        .Op("UseSpecialAbility", &Nar::UseSpecialAbility)
        .Op("ApplyUpgrades", &Nar::ApplyUpgrades);
    r.Register<TomatoCollision>("TomatoCollision")
        .Field("collisionParticlePrefab", &TomatoCollision::collisionParticlePrefab);
    // Read afresh in each Update, so a new height takes effect on the next one; lifetime below is
    // read once, at Start.
    r.Register<HavadaKalma>("HavadaKalma").Field("yukseklik", &HavadaKalma::yukseklik);
    r.Register<DestroyAfter>("DestroyAfter").Field("lifetime", &DestroyAfter::lifetime);
    // IsAbilityUsed is registered here as a data field, whereas in ISpecialAbility it is a method.
    r.Register<Vegetable>("Vegetable")
        .Field("speed", &Vegetable::speed)
        .Field("jumpForce", &Vegetable::jumpForce)
        .Field("health", &Vegetable::health)
        .Field("IsAbilityUsed", &Vegetable::IsAbilityUsed)
        .Op("SpecialAbility", &Vegetable::SpecialAbility);
}

}  // namespace vs
