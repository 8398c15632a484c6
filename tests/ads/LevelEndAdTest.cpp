#include <gtest/gtest.h>

#include "engine/ads/AdScript.h"
#include "engine/ads/AdSettings.h"
#include "game/match/GameManager.h"
#include "game/match/ReplayDriver.h"
#include "tests/ads/AdTestKit.h"

namespace vs::test {
namespace {

// The shipped first level, won with its replay: the offer panel loads the rewarded interstitial at the
// 8-second mark, its button unlocks after its countdown, and a watched ad pays 5 coins in the next level.
TEST(LevelEndAd, TheOfferPanelShowsTheRewardedInterstitialAndItPaysAcrossTheSceneLoad) {
    AdWorld w;
    Replay replay;
    std::string error;
    ASSERT_TRUE(Replay::Load(w.tw()->assetRoot() + "/replays/Level 1.json", replay, error)) << error;
    ASSERT_TRUE(w.tw().Load("Level 1"));
    ReplayDriver driver(w.tw().world());
    ASSERT_EQ(driver.Play(replay.pulls), GameState::Won);
    EXPECT_EQ(w.log().Count("Reklam yüklenmesi başlatıldı ve panel gösterildi"), 0);
    w.tw().StepSeconds(4.1f);
    EXPECT_EQ(w.log().Count("Reklam yüklenmesi başlatıldı ve panel gösterildi"), 1);
    Transform* panel = w.tw()->Find("Canvas")->transform()->Find("AdOfferPanel/Panel");
    ASSERT_NE(panel, nullptr);
    Button* watch = panel->Find("WatchAdButton")->gameObject()->GetComponent<Button>();
    w.tw().StepSeconds(1.1f);  // the fresh load completed: the button locks for its countdown
    EXPECT_FALSE(watch->interactable);
    EXPECT_EQ(panel->Find("AdCountdown")->gameObject()->GetComponent<Text>()->text, "Ad ready in 05");
    w.tw().StepSeconds(5.1f);
    EXPECT_EQ(w.log().Count("Reklam yüklenmesi başlatıldı ve panel gösterildi"), 1);
    int before = w.coins();
    AdWorld::Click(watch);
    w.tw().StepSeconds(1.f);
    EXPECT_EQ(w.sim->creativeName(), "Network A rewarded interstitial");
    w.tw().StepSeconds(8.f);  // the next level loads meanwhile; the ad's singleton lives on
    EXPECT_EQ(w.tw()->scenes().activeName(), "Level 2");
    EXPECT_TRUE(w.log().Contains("User earned reward from interstitial ad."));
    EXPECT_EQ(w.coins(), before + 5);
}

// Scripts and settings are strict: every problem is named with its place and nothing is half-read.
TEST(AdFiles, ScriptsAndSettingsRejectWhatTheyDoNotKnow) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"[1]", "ad script: expected an object, got a list"},
                   Case{R"({"networkA": {"rewarded": [{"load": "maybe"}]}})",
                        "ad script: networkA.rewarded[0].load: expected one of fill, noFill, fail, timeout"},
                   Case{R"({"networkB": {"initialize": "completes", "extra": 1}})",
                        "ad script: networkB: unknown key \"extra\" (allowed: initialize, units, banner)"},
                   Case{R"({"networkA": {"banner": [{"closeAfter": -1}]}})",
                        "ad script: networkA.banner[0].closeAfter: must lie in [0, 600]"},
                   Case{R"({"networkA": )", "ad script: malformed JSON: "}}) {
        AdScript script;
        std::string error;
        EXPECT_FALSE(AdScript::FromText(c.text, script, error));
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    }
    // What the files' own reader refuses everywhere else, ad files refuse too, without an exception.
    for (const char* text : {"[1e400]", R"({"networkA": {}, "networkA": {"testMode": true}})",
                             R"({"simulator": {"rewardAmount": 1e400}})"}) {
        SCOPED_TRACE(text);
        AdScript script;
        AdSettings settings;
        std::string scriptError, settingsError;
        EXPECT_FALSE(AdScript::FromText(text, script, scriptError));
        EXPECT_FALSE(AdSettings::Parse(text, settings, settingsError));
        EXPECT_EQ(scriptError.rfind("ad script: ", 0), 0u) << scriptError;
        EXPECT_EQ(settingsError.rfind("ad settings: ", 0), 0u) << settingsError;
    }
    AdSettings settings;
    std::string error;
    EXPECT_FALSE(AdSettings::Parse(R"({"simulator": {"fillRate": 2}})", settings, error));
    EXPECT_EQ(error, "ad settings: simulator.fillRate: must lie in [0, 1]");
    ASSERT_TRUE(AdSettings::Load(std::string(VS_SOURCE_ASSETS) + "/ads.json", settings, error)) << error;
    EXPECT_EQ(settings.b.rewarded.android, "Rewarded_Android");
    EXPECT_EQ(settings.b.interstitial.ios, "Interstitial_iOS");
}

}  // namespace
}  // namespace vs::test
