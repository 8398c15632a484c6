/*
 * Steers a boss by the health it reads each frame from the BossHealth beside it. Update picks
 * between resting, the C-D shuttle held in flight_ and the longer loop flown here. The loop reuses
 * the C and D flags of flight_, so both phases share that state.
 */
#include "game/level/BossABCD.h"

#include "engine/core/Log.h"
#include "game/level/BossHealth.h"

namespace vs {

void BossABCD::Start() {
    flight_.SetUp(*this, rb);
    health = GetComponent<BossHealth>();
    if (!health) Log::Error("BossHealth scripti bu nesnede bulunamıyor.");
    pointA = BossFlight::FindPoint("PointA");
    pointB = BossFlight::FindPoint("PointB");
    flight_.pointC = BossFlight::FindPoint("PointC");
    flight_.pointD = BossFlight::FindPoint("PointD");
}

void BossABCD::Update() {
    if (!health) return;
    // 350.9 becomes 350 and already flies the loop, while 0.5 becomes 0 and stops the flight.
    currentHealth = static_cast<int>(health->currentHealth);  // truncates towards zero
    if (currentHealth >= kRestsFrom || currentHealth <= 0) return;
    flight_.TakeToTheAir(*this, animator.get(), rb.get());
    if (currentHealth > kExtendedRouteUpTo) {
        flight_.FlyBetweenCAndD(*this, speeducus);
    } else {
        FlyExtendedRoute();
    }
}

// The loop B -> D -> C -> A -> B; the C-D flight leaves movingToB set, so this always starts towards B.
void BossABCD::FlyExtendedRoute() {
    if (!pointA || !pointB || !flight_.pointC || !flight_.pointD) {
        Log::Warning("One or more points are not assigned!");
        return;
    }
    // Flags left over from the C-D flight don't matter, because B is tested first and arriving
    // there sets them afresh.
    if (movingToB) {
        // A leg lasts many frames; the flags change only on the frame Step reports arrival.
        if (!BossFlight::Step(*this, *pointB, speedNormal)) return;
        movingToB = false;
        movingToA = false;
        flight_.movingToD = true;
        flight_.movingToC = false;
    } else if (flight_.movingToD) {
        if (!BossFlight::Step(*this, *flight_.pointD, speeducus)) return;
        flight_.movingToD = false;
        flight_.movingToC = true;
    } else if (flight_.movingToC) {
        if (!BossFlight::Step(*this, *flight_.pointC, speeducus)) return;
        flight_.movingToC = false;
        movingToA = true;
    } else if (movingToA) {
        if (!BossFlight::Step(*this, *pointA, speedNormal)) return;
        movingToB = true;
        movingToA = false;
    }
}

char BossABCD::CurrentLeg() const {
    // Tested in the same order as FlyExtendedRoute.
    if (movingToB) return 'B';
    if (flight_.movingToD) return 'D';
    if (flight_.movingToC) return 'C';
    if (movingToA) return 'A';
    return 0;
}

}  // namespace vs
