#pragma once

#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vs {

// A splash where a tomato hits a pig or a brick; each splash is cleared 0.8 s later.
class TomatoCollision final : public Behaviour {
public:
    static constexpr float SplashLifetime = 0.8f;

    Template collisionParticlePrefab;

    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    Routine DestroyLater(Ref<GameObject> splash);
};

}  // namespace vs
