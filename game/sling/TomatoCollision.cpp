/*
 * Answers a hit on an object tagged Pig or Brick with a splash at this object's own position, then
 * leaves its removal to a coroutine.
 */
#include "game/sling/TomatoCollision.h"

#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"

namespace vs {

void TomatoCollision::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !(collision.gameObject->CompareTag("Pig") || collision.gameObject->CompareTag("Brick"))) {
        return;
    }
    if (!collisionParticlePrefab) return;
    GameObject* splash = world().Instantiate(collisionParticlePrefab, transform()->position(), 0.f);
    if (splash) StartRoutine(DestroyLater(splash));
}

// Ends with this object: a tomato removed earlier leaves its splash behind.
Routine TomatoCollision::DestroyLater(Ref<GameObject> splash) {
    // The splash may vanish during the wait, so the coroutine's own Ref is tested again before
    // Destroy.
    co_await WaitForSeconds(SplashLifetime);
    if (splash) world().Destroy(splash.get());
}

}  // namespace vs
