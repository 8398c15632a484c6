/*
 * Logs an ability use while IsAbilityUsed is false, without setting that flag.
 */
#include "game/sling/Vegetable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace vs {

void Vegetable::SpecialAbility() {
    if (!IsAbilityUsed) Log::Info(gameObject()->name + " özel yeteneğini kullandı!");
}

}  // namespace vs
