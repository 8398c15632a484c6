#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace vs {

class BossHealth;
class SpriteRenderer;

// Shows the boss's phase in its art: healthy while it rests, hurt while it flies between C and D, and
// furious on the long route. Reads the BossHealth beside it every frame.
class BossPhaseLook final : public Behaviour {
  public:
    Sprite healthySprite;
    Sprite hurtSprite;
    Sprite furiousSprite;
    float hurtBelow = 600.f;
    float furiousBelow = 351.f;

    void Start() override;
    void Update() override;

  private:
    Ref<BossHealth> health_;
    Ref<SpriteRenderer> sprite_;
};

}  // namespace vs
