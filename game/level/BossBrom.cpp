/*
 * Reads the health of the BossHealth beside it each frame and hands the flying to the shared
 * BossFlight.
 */
#include "game/level/BossBrom.h"

#include "engine/core/Log.h"
#include "game/level/BossHealth.h"

namespace vs {

void BossBrom::Start() {
    flight_.SetUp(*this, rb);
    health = GetComponent<BossHealth>();
    if (!health) Log::Error("BossHealth scripti bu nesnede bulunamıyor.");
    flight_.pointC = BossFlight::FindPoint("PointC");
    flight_.pointD = BossFlight::FindPoint("PointD");
}

void BossBrom::Update() {
    if (!health) return;
    // 449.9 becomes 449, so the boss takes off as soon as it drops below 450.
    currentHealth = static_cast<int>(health->currentHealth);
    if (currentHealth <= 0 || currentHealth >= kRestsFrom) return;
    flight_.TakeToTheAir(*this, animator.get(), rb.get());
    flight_.FlyBetweenCAndD(*this, speeducus);
}

}  // namespace vs
