/*
 * Plays ad scenes against the simulated networks: the network B initialiser and its banner, the
 * network A banner and interstitial, the unit chosen per platform, and callbacks that outlive
 * their behaviour. Each test loads a scene, steps time just past a known latency, then compares
 * log lines and load counters. Those counts add up over a whole test, and the log wording is part
 * of what is expected, so rewording a message in the game breaks tests here.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/ads/AdsInitializer.h"
#include "game/ads/BannerReklami.h"
#include "game/ads/Interstitial.h"
#include "game/ads/ReklamManager.h"
#include "game/ads/ReklamTriger.h"
#include "tests/ads/AdTestKit.h"

namespace vs::test {
namespace {

// The ids are what AdsInitializer refers to; ButtonB comes from AdScene.
const char* kNetworkB = R"(
  {"id": "inter", "name": "Interstitial", "components": [{"type": "Interstitial"}]},
  {"id": "rewarded", "name": "RewardedAdsButton", "components": [{"type": "RewardedAdsButton", "_showAdButton": "#ButtonB"}]},
  {"id": "banner", "name": "Banner", "components": [{"type": "Banner"}]},
  {"name": "AdsInitializer", "components": [{"type": "AdsInitializer", "interstitial": "#inter",
     "rewardedAdsButton": "#rewarded", "banner": "#banner"}]})";

TEST(AdsInitializer, TwoScenesWithAnInitializerTriggerTheThreeLoadsOnce) {
    AdWorld w;
    ASSERT_TRUE(w.tw().LoadText(AdScene(kNetworkB)));
    // Initialisation takes 0.5 s and a load 1 s more, so everything has answered by 1.5 s.
    w.tw().StepSeconds(2.f);
    EXPECT_EQ(w.log().Count("Ad network B initialization complete."), 1);
    ASSERT_TRUE(w.tw().LoadText(AdScene(kNetworkB), "Second"));
    w.tw().StepSeconds(2.f);
    // The log still holds the first scene's lines, so a count of 1 means the second scene added
    // none.
    EXPECT_EQ(w.log().Count("Ad network B initialization complete."), 1);
    EXPECT_EQ(w.log().Count("Loading Ad: Interstitial_Android"), 1);
    EXPECT_EQ(w.log().Count("Loading Ad: Rewarded_Android"), 1);
    EXPECT_EQ(w.sim->bannerBLoads(), 1);
    EXPECT_TRUE(w.sim->bannerBShown());  // the second scene's banner shows the loaded one at its start
}

TEST(AdsInitializer, AFailedInitializationLoadsNothing) {
    AdWorld w(R"({"networkB": {"initialize": "fails"}})");
    ASSERT_TRUE(w.tw().LoadText(AdScene(kNetworkB)));
    // Long enough for the failure at 0.5 s and for any load wrongly started after it to show up.
    w.tw().StepSeconds(3.f);
    EXPECT_TRUE(w.log().Contains("Ad network B initialization failed: INTERNAL_ERROR - Initialization failed"));
    EXPECT_FALSE(w.log().Contains("Loading Ad:"));
    EXPECT_EQ(w.sim->bannerBLoads(), 0);
}

// The banner's reload stands still at time scale 0; a failed load retries after 10 s beside the 30 s period.
TEST(BannerB, ReloadsOnGameTimeAndRetriesTenSecondsAfterAFailure) {
    // One entry per load, in order: the first fills, the next two fail, the fourth fills.
    AdWorld w(R"({"networkB": {"banner": [{"load": "fill"}, {"load": "fail"}, {"load": "fail"}, {"load": "fill"}]}})");
    ASSERT_TRUE(w.tw().LoadText(AdScene(kNetworkB)));
    w.tw().StepSeconds(2.f);  // initialised at 0.5, loaded at 1.5
    EXPECT_EQ(w.sim->bannerBLoads(), 1);
    EXPECT_TRUE(w.sim->bannerBShown());
    EXPECT_TRUE(w.log().Contains("Banner loaded"));
    Time::SetTimeScale(0.f);
    // Two full 30 s periods of unscaled time, so a timer that ignored the time scale would have
    // reloaded by now.
    w.tw().StepSeconds(60.f);
    EXPECT_EQ(w.sim->bannerBLoads(), 1);
    // Game time resumes at 2 s, and the four steps below end at 31.6, 42.2, 53.2 and 61.2 s. The
    // periodic load asked at 30 fails at 31, its retry at 41 fails at 42, the next retry at 52
    // fills at 53, and the period asks again at 60.
    Time::SetTimeScale(1.f);
    // Loads answer 1 s after they are asked for.
    w.tw().StepSeconds(29.6f);  // 30 s after the object started: the periodic reload, which fails
    EXPECT_EQ(w.sim->bannerBLoads(), 2);
    EXPECT_EQ(w.log().Count("Banner Error: Banner load failed: internal error"), 1);
    w.tw().StepSeconds(10.6f);  // the retry 10 s after the error, which fails again
    EXPECT_EQ(w.sim->bannerBLoads(), 3);
    EXPECT_EQ(w.log().Count("Banner Error: Banner load failed: internal error"), 2);
    w.tw().StepSeconds(11.f);  // its retry, the fourth load
    EXPECT_EQ(w.sim->bannerBLoads(), 4);
    w.tw().StepSeconds(8.f);  // the period runs on regardless: the fifth, asked at 60 s of game time
    EXPECT_EQ(w.sim->bannerBLoads(), 5);
    EXPECT_TRUE(w.sim->bannerBShown());
}

TEST(BannerA, AfterSixtySecondsTheSameViewLoadsAgain) {
    AdWorld w;
    ASSERT_TRUE(w.tw().LoadText(AdScene(R"({"name": "Banner", "components": [{"type": "BannerReklami"}]})")));
    w.tw().StepSeconds(1.5f);
    EXPECT_TRUE(w.sim->bannerAShown());
    EXPECT_EQ(w.sim->bannerALoads(), 1);
    w.tw().StepSeconds(60.f);
    EXPECT_EQ(w.sim->bannerALoads(), 2);
    // Two loads but one creation: the refresh reused the existing view.
    EXPECT_EQ(w.log().Count("Creating banner view"), 1);
    auto* banner = w.tw()->Find("Banner")->GetComponent<BannerReklami>();
    banner->DestroyAd();
    w.tw().Step();
    EXPECT_FALSE(w.sim->bannerAShown());
    // More than one 60 s period, so a refresh falls due while there is no view.
    w.tw().StepSeconds(61.f);  // a refresh without a view does nothing
    EXPECT_EQ(w.sim->bannerALoads(), 2);
}

TEST(InterstitialA, ShowsOnlyWhatCanBeShownAndTheTriggerReloadsForPlayersOnly) {
    // The first fill serves the load made at the start, the second the reload asked for by the
    // trigger.
    AdWorld w(R"({"networkA": {"interstitial": [{"load": "fill"}, {"load": "fill"}]}})");
    ASSERT_TRUE(w.tw().LoadText(AdScene(R"({"id": "rm", "name": "Reklam", "components": [{"type": "ReklamManager"}]},
      {"name": "Zone", "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "ReklamTriger", "reklam": "#rm"}]},
      {"name": "Rock", "components": [{"type": "BoxCollider2D"}]},
      {"name": "Hero", "tag": "Player", "components": [{"type": "BoxCollider2D"}]})")));
    auto* reklam = w.tw()->Find("Reklam")->GetComponent<ReklamManager>();
    // This covers the 1 s load but not 0.5 s of initialisation before it, so the expected line
    // also needs the load to be asked for right at the start.
    w.tw().StepSeconds(1.1f);
    EXPECT_TRUE(w.log().Contains(R"(Interstitial ad loaded with response : { "ResponseId": "test-1", )"
                                 R"("Adapter": "test network A", "Unit": "ca-app-pub-3940256099942544/1033173712" })"));
    reklam->ShowInterstitialAd();
    w.tw().Step();
    EXPECT_EQ(w.sim->creativeName(), "Network A interstitial");
    reklam->ShowInterstitialAd();  // the held ad was used: the network no longer lets it show
    EXPECT_TRUE(w.log().Contains("Interstitial ad is not ready yet."));
    // Outlasts the 3 s interstitial, which closes by itself.
    w.tw().StepSeconds(4.f);
    EXPECT_FALSE(w.sim->creativeShown());

    auto* trigger = w.tw()->Find("Zone")->GetComponent<ReklamTriger>();
    // The handler is called directly, so the test depends on the tag check alone and not on
    // physics contacts. The untagged rock must leave both counts at 1.
    trigger->OnTriggerEnter2D(w.tw()->Find("Rock")->GetComponent<Collider2D>());
    EXPECT_EQ(w.log().Count("LoadAdMob"), 1);
    EXPECT_EQ(w.log().Count("Loading the interstitial ad."), 1);
    trigger->OnTriggerEnter2D(w.tw()->Find("Hero")->GetComponent<Collider2D>());
    EXPECT_EQ(w.log().Count("LoadAdMob"), 2);
    EXPECT_EQ(w.log().Count("Loading the interstitial ad."), 2);
    // The new load needs 1 s and no time has been stepped, so an empty manager shows that the used
    // ad was dropped when the reload began.
    EXPECT_FALSE(reklam->holdsAd());
}

TEST(InterstitialB, PicksTheUnitOfThePlatformAndLogsAFailedShow) {
    // Each platform gets its own AdWorld, so its log check cannot be met by the other's messages.
    for (auto [platform, unit] : {std::pair{DevicePlatform::Android, "Interstitial_Android"},
                                  std::pair{DevicePlatform::IPhonePlayer, "Interstitial_iOS"}}) {
        AdWorld w;
        // Set before the scene loads, because the unit is read straight after LoadText without a
        // frame in between.
        Device::SetPlatformForTesting(platform);
        ASSERT_TRUE(w.tw().LoadText(AdScene(R"({"name": "I", "components": [{"type": "Interstitial"}]})")));
        auto* inter = w.tw()->Find("I")->GetComponent<Interstitial>();
        EXPECT_EQ(inter->unitInUse(), unit);
        inter->ShowAd();  // network B was never initialised
        w.tw().Step(2);
        EXPECT_TRUE(w.log().Contains(std::string("Error showing Ad Unit ") + unit +
                                     ": NOT_INITIALIZED - Network B is not initialized"));
        // The platform override is static and would otherwise carry over into later tests.
        Device::ResetForTesting();
    }
}

// A handler whose behaviour is gone by the time its callback arrives is dropped.
TEST(AdCallbacks, ACallbackForADestroyedBehaviourIsDropped) {
    AdWorld w(R"({"networkA": {"rewarded": [{"load": "fill"}]}})");
    ASSERT_TRUE(w.tw().LoadText(AdScene(kRewardedA)));
    // Initialised at 0.5 s, the load is due at about 1.5 s, which leaves time to destroy its owner
    // in between.
    w.tw().StepSeconds(0.6f);  // initialised: the load is on its way
    ASSERT_EQ(w.log().Count("Ödüllü reklam yükleniyor."), 1);
    w.tw()->Destroy(AdmobRewaededAd::Instance->gameObject());
    w.tw().StepSeconds(2.f);
    EXPECT_FALSE(w.log().Contains("Ödüllü reklam başarıyla yüklendi."));
    // Guards against an empty pass: the load did answer, so the missing success line means the
    // callback was dropped, not that it never came.
    EXPECT_GE(w.sim->deliveries(), 2);  // initialised, loaded
}

}  // namespace
}  // namespace vs::test
