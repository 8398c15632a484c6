#pragma once

#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace vs {

class SpriteRenderer;

// A plank or block of a structure: worn down by the speed of what hits it, removed for 100 points.
class Brick final : public Behaviour {
  public:
    float Health = 70.f;
    Template ScoreTextPrefab;
    Sprite damagedSprite;
    Ref<SpriteRenderer> spriteRenderer;

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace vs
