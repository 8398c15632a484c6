#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace vs {

// Arms the ability of the projectile in flight: from its launch until its death, a tap anywhere outside
// the controls (or the ability button) fires it once.
class TouchController final : public Behaviour {
public:
    Ref<Button> specialAbilityButton;

    void Start() override;
    void Update() override;

    void OnBirdLaunched(GameObject* bird);
    void OnBirdDead();
    void ActivateSpecialAbilities();

    bool isArmed() const { return isBirdLaunched && !isBirdDead; }
    GameObject* launched() const { return launchedBird.get(); }

private:
    void RefreshButton();

    bool isBirdLaunched = false;
    bool isBirdDead = false;
    Ref<GameObject> launchedBird;
};

}  // namespace vs
