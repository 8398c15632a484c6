#pragma once

namespace vs {

// A vegetable's one-time ability, fired by a tap in flight or by the ability button.
class ISpecialAbility {
public:
    virtual ~ISpecialAbility() = default;
    virtual bool IsAbilityUsed() const = 0;
    virtual void SetAbilityUsed(bool used) = 0;
    virtual void UseSpecialAbility() = 0;
};

}  // namespace vs
