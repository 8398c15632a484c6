/*
 * Sets up ad tests: AdWorld plugs a scripted simulator into the ad service of a test world, and
 * AdScene with the snippets below supplies the scene as JSON. A test builds the AdWorld first,
 * then loads a scene, then steps time, because the simulated networks answer only as the world is
 * stepped. Results are read back through the log, the coin count and `sim`.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/AdService.h"
#include "engine/ads/AdSimulator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobRewaededAd.h"
#include "game/ads/AdmobRewardedInterstitialAd.h"
#include "game/ads/RewardedAdsButton.h"
#include "game/match/AdOffers.h"
#include "tests/progress/ProgressFixture.h"

namespace vs::test {

// A headless world whose test networks answer from an inline script, with round latencies: initialise in
// 0.5 s, load in 1 s, rewarded creatives of 5 s and interstitials of 3 s that close by themselves.
class AdWorld {
  public:
    explicit AdWorld(const std::string& script = "{}") {
        AdScript parsed;
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT returns from its function and cannot be used
        // in a constructor. A bad script is reported as a failure and construction goes on.
        EXPECT_TRUE(AdScript::FromText(script, parsed, error)) << error;
        AdSettings::Simulator settings;
        settings.initializeSeconds = 0.5f;
        settings.loadSeconds = 1.f;
        settings.rewardedSeconds = 5.f;
        settings.interstitialSeconds = 3.f;
        settings.rewardAmount = 10.0;
        AdSimulator::Options options;
        options.scripted = true;
        options.autoClose = true;
        options.script = std::move(parsed);
        auto simulator = std::make_unique<AdSimulator>(pw.tw.world(), settings, std::move(options));
        sim = simulator.get();
        AdService* service = pw.tw->GetService<AdService>();
        // The networks are handed over before the driver: SetDriver takes the unique_ptr, and
        // simulator->a() after that move would go through null. `sim` was taken earlier for the
        // same reason.
        service->SetNetworks(&simulator->a(), &simulator->b());
        service->SetDriver(std::move(simulator));
        AudioListener::ResetToDefaults();
        AdOffers::available = [] { return true; };
    }

    TestWorld& tw() { return pw.tw; }
    // What an AdsInitializer does, without one in the scene.
    void StartNetworkB() {
        sim->b().Initialize("test-game", true, {});
        // 0.6 s outlasts the 0.5 s initialisation. A failed ASSERT here ends only this method, and
        // the calling test carries on.
        pw.tw.StepSeconds(0.6f);
        ASSERT_TRUE(sim->b().IsInitialized());
    }
    LogCapture& log() { return pw.tw.log(); }
    int coins() { return pw.store().GetInt("Coins", 0); }
    static void Click(Button* button) {
        ASSERT_NE(button, nullptr);
        // Invoke goes straight to the listeners, so the button's state is checked first; a test
        // cannot click a greyed-out button by accident.
        ASSERT_TRUE(button->interactable);
        button->onClick.Invoke();
    }

    ProgressWorld pw;
    // Not owned: it points at the driver given to the service of the world in `pw`.
    AdSimulator* sim = nullptr;
};

// The objects every ad scene shares: a canvas with three buttons, a label and the coin counter, the score
// keeper and the pause controller. `extra` adds the ad objects.
inline std::string AdScene(const std::string& extra) {
    // The comma is added only when `extra` has content, since JSON allows none after the last
    // object. Several objects in `extra` need their own commas between them.
    return R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "ButtonA", "name": "ButtonA", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"id": "ButtonB", "name": "ButtonB", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"id": "OfferButton", "name": "OfferButton", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"id": "Countdown", "name": "Countdown", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"id": "Spinner", "name": "Spinner", "components": [{"type": "RectTransform"}]},
    {"id": "Counter", "name": "Counter", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
  ]},
  {"name": "Keeper", "components": [{"type": "ScoreManager", "coinText": "#Counter"}]},
  {"name": "Controller", "components": [{"type": "GameController"}]})" +
           (extra.empty() ? "" : ",\n" + extra) + "]}";
}

// The # references name ids declared in AdScene, so these snippets are meant to be passed to it as
// `extra`.
inline const char* kRewardedA = R"({"name": "AdmobRewaededAd", "components": [{"type": "AdmobRewaededAd",
    "showAdButton": "#ButtonA", "loadingIndicator": "#Spinner", "coinPrefab": "@TestCoin", "coinDestination": "#Counter"}]})";
inline const char* kRewardedB = R"({"name": "RewardedAdsButton", "components": [{"type": "RewardedAdsButton",
    "_showAdButton": "#ButtonB", "coinPrefab": "@TestCoin", "coinDestination": "#Counter"}]})";
inline const char* kOffer = R"({"name": "AdmobRewardedInterstitialAd", "components": [{"type":
    "AdmobRewardedInterstitialAd", "showAdButton": "#OfferButton", "countdownText": "#Countdown",
    "countdownLocalizedString": "MyStringTable/AdReadyIn", "coinPrefab": "@TestCoin", "coinDestination": "#Counter"}]})";

}  // namespace vs::test
