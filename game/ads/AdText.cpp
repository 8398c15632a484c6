/*
 * Holds the helpers that the ad behaviours share: number formatting, settings lookup, loading from
 * network A, and the hold that freezes a game under an open ad. The hold is kept per thread as the
 * held world and its earlier time scale, so each hold should be paired with a release in the same
 * world.
 */
#include "game/ads/AdText.h"

#include <cstdio>

#include "engine/ads/MainThreadCallback.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vs::adtext {

namespace {
// The world whose game an ad holds: a hold never outlives its world (a test's, a tool's).
thread_local const World* heldWorld = nullptr;
thread_local float timeScaleBeforeAd = 1.f;
}  // namespace

bool GameHeldForAd() { return heldWorld && heldWorld == World::Current(); }

void HoldGameForAd() {
    AudioListener::SetPause(true);
    // A second hold must not save the time scale again: it would store the 0 set by the first, and
    // the release would then leave the game frozen.
    if (GameHeldForAd()) return;
    heldWorld = World::Current();
    timeScaleBeforeAd = Time::timeScale();
    Time::SetTimeScale(0.f);
}

void ReleaseGameAfterAd() {
    AudioListener::SetPause(false);
    // Read before heldWorld is cleared. A hold left by another world does not touch the current
    // world's time scale.
    const bool held = GameHeldForAd();
    heldWorld = nullptr;
    if (held) Time::SetTimeScale(timeScaleBeforeAd);
}

std::string Amount(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

std::string TwoDigits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

const AdSettings& Settings() {
    static const AdSettings kNone;
    AdService* service = AdService::Current();
    return service ? service->settings() : kNone;
}

void LoadFullScreenA(Behaviour* owner, AdFormatA format, const std::string& unit, LoadHandler handler) {
    // Without a network the handler is not called at all, neither with an ad nor with an error.
    AdNetworkA* network = AdService::NetworkA();
    if (!network) return;
    network->Load(format, unit,
                  OnMainThread<std::shared_ptr<FullScreenAdA>, std::optional<AdErrorA>>(owner, std::move(handler)));
}

AdErrorA ErrorOf(const std::optional<AdErrorA>& error) {
    return error.value_or(AdErrorA{AdErrorCodeA::kInternalError, "com.google.android.gms.ads", "No ad returned."});
}

CoinRewardFlight::Settings NetworkAFlight(const Template& coinPrefab, const Ref<Button>& from,
                                          const Ref<GameObject>& destination, int count, float seconds,
                                          std::function<bool()> adClosed) {
    CoinRewardFlight::Settings s;
    s.coinPrefab = coinPrefab;
    if (from) s.startPoint = from->transform();
    if (destination) s.coinDestination = destination->transform();
    // The number of images is independent of the pay: a count of 10 still pays kNetworkACoins,
    // which is 5.
    s.coinCount = count;
    s.flightDuration = seconds;
    s.payAmount = kNetworkACoins;
    s.resumeGame = CoinRewardFlight::Resume::AtEnd;
    s.resumeWhen = std::move(adClosed);
    return s;
}

}  // namespace vs::adtext
