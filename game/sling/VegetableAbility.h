#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "game/sling/ISpecialAbility.h"

namespace vs {

class Rigidbody2D;

// What the six vegetable abilities share: their own used flag, the sound of the ability and the stored
// upgrade values they read while waiting on the slingshot. Not a scene type of its own.
class VegetableAbility : public Behaviour, public ISpecialAbility {
public:
    // Played and created at the vegetable's position when the ability fires; either may be absent.
    AudioClip abilitySound;
    Template abilityEffect;

    bool IsAbilityUsed() const override { return isAbilityUsed_; }
    void SetAbilityUsed(bool used) override { isAbilityUsed_ = used; }

    // Reads the stored upgrade values into the fields and the body; repeating it changes nothing.
    virtual void ApplyUpgrades() = 0;

protected:
    VegetableAbility() = default;
    // True (after logging it) when the ability has already been used.
    bool RefuseIfUsed() const;
    // The body's mass ← the stored float `key`, or `fallback` while the key is absent.
    void ApplyStoredMass(std::string_view key, float fallback);
    // Upgrade values from the save reach physics, so an edited one (infinite, zero, 1e30) falls back to the
    // vegetable's own default. Masses and forces must be positive; speed factors may be negative.
    static float StoredForce(std::string_view key, float fallback);
    static float StoredSpeedFactor(std::string_view key, float fallback);
    // The sound and the effect of the ability, where the vegetable is.
    void ShowAbility();
    Rigidbody2D* body() const;

private:
    bool isAbilityUsed_ = false;
};

}  // namespace vs
