/*
 * Gives the phase movers their common flight. SetUp runs once with the boss under gravity; on each
 * flying frame the mover calls TakeToTheAir and then moves the boss, through FlyBetweenCAndD or
 * Step directly. The leg flags live here but are also written by BossABCD's loop.
 */
#include "game/level/BossFlight.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/BossMovement.h"
#include "game/level/MoveTowards.h"

namespace vs {

void BossFlight::SetUp(Behaviour& boss, Ref<Rigidbody2D>& rb) {
    rb = boss.GetComponent<Rigidbody2D>();
    if (rb) rb->SetGravityScale(1.f);
    if (auto* trail = boss.GetComponent<TrailRenderer>()) {
        trail->SetEnabled(false);
        trail->sortingLayerName = "Foreground";
    }
}

void BossFlight::TakeToTheAir(Behaviour& boss, Animator* animator, Rigidbody2D* rb) {
    // The shuttle also moves the boss, so it must be off while the flight sets the position.
    if (auto* shuttle = boss.GetComponent<BossMovement>()) shuttle->SetEnabled(false);
    if (animator) animator->SetTrigger("damage_anim");
    if (auto* trail = boss.GetComponent<TrailRenderer>()) trail->SetEnabled(true);
    // With gravity left on, the body would be pulled down between steps.
    if (rb) rb->SetGravityScale(0.f);
}

void BossFlight::FlyBetweenCAndD(Behaviour& boss, float speed) {
    if (!pointC || !pointD) {
        Log::Warning("Points C or D are not assigned!");
        return;
    }
    if (movingToD) {
        if (!Step(boss, *pointD, speed)) return;
        movingToD = false;
        movingToC = true;
    } else {
        // Both flags start false, which is why the first leg lands in this branch.
        if (!Step(boss, *pointC, speed)) return;
        movingToD = true;
        movingToC = false;
    }
}

bool BossFlight::Step(Behaviour& boss, const GameObject& target, float speed) {
    Transform* t = boss.transform();
    Vector3 goal = target.transform()->position();
    Vector3 next = MoveTowards(t->position(), goal, speed * Time::deltaTime());
    t->SetPosition(next);
    // Distance is taken after the move, so arrival counts in the same frame.
    return Vector3::Distance(next, goal) < kArrivalDistance;
}

GameObject* BossFlight::FindPoint(const char* tag) {
    World* world = World::Current();
    return world ? world->FindWithTag(tag) : nullptr;
}

}  // namespace vs
