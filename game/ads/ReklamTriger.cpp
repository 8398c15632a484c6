/*
 * Turns a player's entry into a reload on the linked ReklamManager, which first destroys any ad it
 * still holds.
 */
#include "game/ads/ReklamTriger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace vs {

void ReklamTriger::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->gameObject()->CompareTag("Player")) {
        if (reklam) reklam->LoadInterstitialAd();
        else Log::Error("ReklamTriger: reklam is not set");
    }
    Log::Info("LoadAdMob");
}

}  // namespace vs
