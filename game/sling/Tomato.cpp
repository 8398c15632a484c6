#include "game/sling/Tomato.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/save/SaveStore.h"

namespace vs {

void Tomato::ApplyUpgrades() {
    explosionForce = StoredForce("Tomato_ExplosionForce", 1.f);
    ApplyStoredMass("Tomato_Mass", 3.f);
}

void Tomato::UseSpecialAbility() {
    if (RefuseIfUsed()) return;
    Log::Info("Domates patladı!");
    // The removal waits for the end of the frame, so the position below is still the tomato's.
    world().Destroy(gameObject());
    Explode();
    Log::Info("Domatesin özel yeteneği aktif!");
    ShowAbility();
    SetAbilityUsed(true);
}

void Tomato::Explode() {
    Vector3 center = transform()->position();
    World& w = world();
    GameObject* c = explosionEffectC ? w.Instantiate(explosionEffectC, center, 0.f) : nullptr;
    GameObject* a = explosionEffect ? w.Instantiate(explosionEffect, center, 0.f) : nullptr;
    if (explosionEffectB) w.Instantiate(explosionEffectB, center, 0.f);
    if (a) w.Destroy(a, 1.f);
    if (c) w.Destroy(c, 3.f);
    // One push per collider in the circle: a body with two colliders there is pushed twice.
    for (Collider2D* collider : Physics2D::OverlapCircleAll({center.x, center.y}, ExplosionRadius)) {
        auto* rb = collider->gameObject()->GetComponent<Rigidbody2D>();
        if (!rb) continue;
        Vector3 d = collider->transform()->position() - center;
        float length = d.magnitude();
        Vector3 direction = length > 1e-5f ? d / length : Vector3{};
        rb->AddForce(Vector2{direction.x, direction.y} * explosionForce, ForceMode2D::Impulse);
    }
}

}  // namespace vs
