#include <gtest/gtest.h>

#include "tests/ads/AdTestKit.h"

namespace vs::test {
namespace {

Button* ButtonNamed(TestWorld& tw, const std::string& name) {
    GameObject* go = tw->Find(name);
    return go ? go->GetComponent<Button>() : nullptr;
}

// Network A: a failed load, a load asked for by the menu inside the 30 s, then the pending retry.
TEST(RewardedAdA, TheRetryAfterAFailedLoadReplacesTheAdThatLoadedMeanwhile) {
    AdWorld w(R"({"networkA": {"rewarded": [{"load": "noFill"}, {"load": "fill"}, {"load": "fill"}]}})");
    ASSERT_TRUE(w.tw().LoadText(AdScene(kRewardedA)));
    Button* button = ButtonNamed(w.tw(), "ButtonA");
    EXPECT_FALSE(button->interactable);
    w.tw().StepSeconds(1.6f);  // initialised at 0.5 s, the load fails at 1.5 s
    EXPECT_TRUE(w.log().Contains("AdMob başlatıldı"));
    EXPECT_TRUE(w.log().Contains(
        R"(Ödüllü reklam yüklenirken hata oluştu: { "Code": 3, "Message": "No fill.", "Domain": "com.google.android.gms.ads" })"));
    EXPECT_TRUE(w.log().Contains("Ödüllü reklam yüklenemedi: No fill."));
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(w.tw()->Find("Spinner"));  // hidden again

    w.tw().StepSeconds(8.f);
    AdmobRewaededAd::Instance->LoadRewardedAd();  // the main menu, short of coins
    w.tw().StepSeconds(1.1f);
    EXPECT_TRUE(AdmobRewaededAd::Instance->holdsAd());
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(button->onClick.listenerCount(), 1);

    // 30 s after the failure the retry drops the ready ad and loads again; the button stays usable.
    w.tw().StepSeconds(21.f);
    EXPECT_FALSE(AdmobRewaededAd::Instance->holdsAd());
    EXPECT_EQ(w.log().Count("Ödüllü reklam yükleniyor."), 3);
    EXPECT_TRUE(button->interactable);
    w.tw().StepSeconds(1.1f);
    EXPECT_TRUE(AdmobRewaededAd::Instance->holdsAd());
    EXPECT_EQ(button->onClick.listenerCount(), 1);
}

// Network A pays 5 coins whatever it reports and flies 10 coin images; the audio pause lasts the show.
TEST(RewardedAdA, ARewardedViewPaysFiveAndFliesTenWhateverTheNetworkReports) {
    AdWorld w(R"({"networkA": {"rewarded": [{"load": "fill", "show": "completed", "reward": 37.5}]}})");
    ASSERT_TRUE(w.tw().LoadText(AdScene(kRewardedA)));
    w.tw().StepSeconds(1.6f);
    AdWorld::Click(ButtonNamed(w.tw(), "ButtonA"));
    EXPECT_TRUE(AudioListener::pause());
    w.tw().Step(2);
    EXPECT_TRUE(w.sim->creativeShown());
    EXPECT_EQ(w.sim->creativeName(), "Network A rewarded");
    EXPECT_TRUE(w.log().Contains("Reklam geliri: 1500 USD"));
    w.tw().StepSeconds(4.5f);
    EXPECT_EQ(CoinProbe::created, 0);  // nothing is earned before the end of the countdown
    w.tw().StepSeconds(3.f);
    EXPECT_TRUE(w.log().Contains("Kullanıcı ödül kazandı: 37.5 coins"));
    EXPECT_FALSE(w.sim->creativeShown());
    EXPECT_EQ(CoinProbe::created, 10);
    EXPECT_EQ(w.coins(), 5);
    EXPECT_EQ(w.pw.Durable("Coins"), 5);
    EXPECT_EQ(w.pw.TextOf("Counter"), "Coins: 5");
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(w.log().Count("Ödüllü reklam yükleniyor."), 2);  // reloaded after the show
}

// Closed early, or failing to show: nothing is paid, the audio comes back, a new ad loads.
TEST(RewardedAdA, AnAdClosedEarlyOrFailingToShowPaysNothingAndLoadsAgain) {
    struct Case {
        const char* show;
        const char* line;
    };
    for (Case c : {Case{"closedEarly", "Ödüllü reklam kapatıldı."},
                   Case{"failToShow", "Ödüllü reklam gösterilemedi: The ad could not be shown."}}) {
        SCOPED_TRACE(c.show);
        AdWorld w(std::string(R"({"networkA": {"rewarded": [{"load": "fill", "show": ")") + c.show + R"("}]}})");
        ASSERT_TRUE(w.tw().LoadText(AdScene(kRewardedA)));
        w.tw().StepSeconds(1.6f);
        AdWorld::Click(ButtonNamed(w.tw(), "ButtonA"));
        w.tw().StepSeconds(7.f);
        EXPECT_TRUE(w.log().Contains(c.line));
        EXPECT_FALSE(w.log().Contains("Kullanıcı ödül kazandı"));
        EXPECT_EQ(CoinProbe::created, 0);
        EXPECT_EQ(w.coins(), 0);
        EXPECT_FALSE(AudioListener::pause());
        EXPECT_EQ(w.log().Count("Ödüllü reklam yükleniyor."), 2);
    }
}

// Network B: two completed loads, then one click: exactly one show, and a completed view pays coinAmount.
TEST(RewardedAdB, TwoLoadsThenOneClickShowOnceAndACompletedViewPaysTheCoinAmount) {
    AdWorld w(R"({"networkB": {"units": {"Rewarded_Android": [{"load": "fill"}, {"load": "fill"}]}}})");
    ASSERT_TRUE(w.tw().LoadText(AdScene(kRewardedB)));
    w.StartNetworkB();
    RewardedAdsButton* ads = RewardedAdsButton::Instance.get();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->unitInUse(), "Rewarded_Android");
    ads->LoadAd();
    ads->LoadAd();
    w.tw().StepSeconds(1.1f);
    EXPECT_EQ(w.log().Count("Ad Loaded: Rewarded_Android"), 2);
    Button* button = ButtonNamed(w.tw(), "ButtonB");
    EXPECT_EQ(button->onClick.listenerCount(), 1);
    AdWorld::Click(button);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(AudioListener::pause());
    w.tw().StepSeconds(5.6f);
    EXPECT_TRUE(w.log().Contains("Ad show complete: Rewarded_Android, state: COMPLETED"));
    EXPECT_TRUE(w.log().Contains("Ad fully completed, starting reward process"));
    EXPECT_FALSE(w.log().Contains("Error showing Ad Unit"));
    w.tw().StepSeconds(3.f);
    EXPECT_EQ(CoinProbe::created, 10);
    EXPECT_EQ(w.coins(), 10);
    EXPECT_TRUE(w.log().Contains("Reward process completed"));
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(button->interactable);  // no load follows a show
}

TEST(RewardedAdB, ASkippedViewPaysNothingAndAFailedLoadIsNotRetried) {
    AdWorld w(R"({"networkB": {"units": {"Rewarded_Android": [{"load": "fill", "show": "closedEarly"},
                                                             {"load": "noFill"}]}}})");
    ASSERT_TRUE(w.tw().LoadText(AdScene(kRewardedB)));
    w.StartNetworkB();
    RewardedAdsButton::Instance->LoadAd();
    w.tw().StepSeconds(1.1f);
    Button* button = ButtonNamed(w.tw(), "ButtonB");
    AdWorld::Click(button);
    w.tw().StepSeconds(2.f);
    EXPECT_TRUE(w.log().Contains("Ad not completed, state: SKIPPED"));
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(button->interactable);
    w.tw().StepSeconds(3.f);
    EXPECT_EQ(CoinProbe::created, 0);
    EXPECT_EQ(w.coins(), 0);

    RewardedAdsButton::Instance->LoadAd();
    w.tw().StepSeconds(60.f);
    EXPECT_TRUE(w.log().Contains("Error loading Ad Unit Rewarded_Android: NO_FILL - No fill for placement Rewarded_Android"));
    EXPECT_EQ(w.log().Count("Loading Ad: Rewarded_Android"), 2);
    EXPECT_FALSE(button->interactable);
}

// A later scene's copies destroy themselves; the first instances stay and take that scene's buttons.
TEST(RewardedAds, ASecondSceneKeepsTheFirstInstancesAndTheirButtonsWork) {
    AdWorld w(R"({"networkB": {"units": {"Rewarded_Android": [{"load": "fill"}]}}})");
    ASSERT_TRUE(w.tw().LoadText(AdScene(std::string(kRewardedA) + "," + kRewardedB)));
    w.StartNetworkB();
    AdmobRewaededAd* a = AdmobRewaededAd::Instance.get();
    RewardedAdsButton* b = RewardedAdsButton::Instance.get();
    b->LoadAd();
    w.tw().StepSeconds(1.6f);
    ASSERT_TRUE(w.tw().LoadText(AdScene(std::string(kRewardedA) + "," + kRewardedB), "Second"));
    w.tw().Step(2);
    EXPECT_EQ(AdmobRewaededAd::Instance.get(), a);
    EXPECT_EQ(RewardedAdsButton::Instance.get(), b);
    EXPECT_EQ(w.tw()->FindObjectsOfType<AdmobRewaededAd>().size(), 1u);
    EXPECT_EQ(w.tw()->FindObjectsOfType<RewardedAdsButton>().size(), 1u);
    Button* buttonA = ButtonNamed(w.tw(), "ButtonA");
    Button* buttonB = ButtonNamed(w.tw(), "ButtonB");
    EXPECT_TRUE(buttonA->interactable);
    EXPECT_TRUE(buttonB->interactable);
    AdWorld::Click(buttonB);
    w.tw().StepSeconds(9.f);
    EXPECT_EQ(w.coins(), 10);
}

// The level end's offer: five seconds of countdown on game time after each load and each empty press.
TEST(RewardedInterstitial, TheButtonUnlocksWhenItsCountdownEndsAndPausedTimeHoldsIt) {
    AdWorld w(R"({"networkA": {"rewardedInterstitial": [{"load": "fill", "show": "completed"}, {"load": "noFill"}]}})");
    ASSERT_TRUE(w.tw().LoadText(AdScene(kOffer)));
    Button* button = ButtonNamed(w.tw(), "OfferButton");
    Text* label = w.tw()->Find("Countdown")->GetComponent<Text>();
    w.tw().StepSeconds(1.5f);  // loaded in this frame: the countdown starts in the next
    w.tw().Step();
    EXPECT_FALSE(button->interactable);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(label->text);
        if (i == 2) {
            Time::SetTimeScale(0.f);
            w.tw().StepSeconds(3.f);
            EXPECT_EQ(label->text, shown.back());
            EXPECT_FALSE(button->interactable);
            Time::SetTimeScale(1.f);
        }
        w.tw().StepSeconds(1.f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Ad ready in 05", "Ad ready in 04", "Ad ready in 03",
                                               "Ad ready in 02", "Ad ready in 01"}));
    w.tw().Step();
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(w.tw()->Find("Countdown"));

    AdWorld::Click(button);
    EXPECT_TRUE(AudioListener::pause());
    w.tw().StepSeconds(9.f);
    EXPECT_TRUE(w.log().Contains("User earned reward: 10 coins"));
    EXPECT_EQ(w.log().Count("Rewarded interstitial ad closed."), 2);
    EXPECT_EQ(CoinProbe::created, 10);
    EXPECT_EQ(w.coins(), 5);
    EXPECT_FALSE(AudioListener::pause());

    // The reload after the show fails: a press finds no ad, loads again and locks the button 5 s more.
    w.tw().StepSeconds(6.f);
    ASSERT_FALSE(AdmobRewardedInterstitialAd::Instance->holdsAd());
    AdWorld::Click(button);
    EXPECT_TRUE(w.log().Contains("Rewarded interstitial ad not ready yet."));
    EXPECT_FALSE(button->interactable);
    w.tw().StepSeconds(5.1f);
    EXPECT_TRUE(button->interactable);
}

}  // namespace
}  // namespace vs::test
