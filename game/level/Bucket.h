#pragma once

#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace vs {

class Animator;
class Rigidbody2D;
class SpriteRenderer;

// A block that hurts like a brick and plays a falling animation while it drops.
class Bucket final : public Behaviour {
  public:
    float Health = 100.f;
    Template ScoreTextPrefab;
    Sprite damagedSprite;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Animator> animator;
    Ref<Rigidbody2D> rb;
    float fallingThreshold = -0.1f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

  private:
    void SetFalling(bool falling);
};

}  // namespace vs
