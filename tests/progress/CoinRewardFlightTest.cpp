#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/content/Layers.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "game/menu/GameController.h"
#include "game/progress/CoinRewardFlight.h"
#include "game/progress/ScoreManager.h"
#include "tests/progress/ProgressFixture.h"

namespace vs::test {
namespace {

// Owns flights the way the bonus panel and the ad behaviours do: as routines on itself.
class FlightOwner final : public Behaviour {
  public:
    // The routine belongs to this behaviour, so destroying the owner's object also ends the
    // flight; the last test depends on that.
    void Fly(const CoinRewardFlight::Settings& settings) { StartRoutine(CoinRewardFlight::Run(settings)); }
};

// Counter is both the end point of the coins and the keeper's coin label. It sits at z 5 while
// From is at z 0, so a coin's z shows whether the destination was flattened. Owner starts empty
// and gets its FlightOwner from Owner().
const char* kFlightScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "From", "position": [-200, -100, 0], "components": [{"type": "RectTransform"}]},
    {"id": "Counter", "name": "Counter", "position": [300, 200, 5],
     "components": [{"type": "RectTransform"}, {"type": "Text"}]}
  ]},
  {"name": "Keeper", "components": [{"type": "ScoreManager", "coinText": "#Counter"}]},
  {"name": "Controller", "components": [{"type": "GameController"}]},
  {"name": "Owner"}
]})";

// The same scene without a canvas (the start and end points are plain objects).
const char* kNoCanvasScene = R"({"objects": [
  {"name": "From"}, {"id": "Counter", "name": "Counter", "components": [{"type": "Text"}]},
  {"name": "Keeper", "components": [{"type": "ScoreManager", "coinText": "#Counter"}]},
  {"name": "Controller", "components": [{"type": "GameController"}]},
  {"name": "Owner"}
]})";

// One row of the owners' differences, written as settings of the one flight.
struct OwnerRow {
    std::string owner;
    std::function<void(CoinRewardFlight::Settings&)> configure;
    // Coins launched, and later destroyed. It is independent of the payment: 30 images may pay 5.
    int images;
    int paid;
    float payDelay;     // game seconds from the start to the payment
    std::string label;  // coin label after payment, with {0} for the balance
    // True when the label is still short of the final balance on the frame of the payment.
    bool countsUp;
};

// The delays follow from the 0.1 s wait per coin: 30 coins give 3.0 s and 10 coins give 1.0 s. The
// last row also waits for its last coin to land, so 10 x 0.1 + 1.5 = 2.5 s. Rows that leave
// payAmount alone expect the default payment of 5.
std::vector<OwnerRow> DifferencesTable() {
    using S = CoinRewardFlight::Settings;
    using R = CoinRewardFlight::Resume;
    return {
        {"BonusEffect",
         [](S& s) {
             s.coinCount = 30;
             s.flightDuration = 2.5f;
             // This caption is looked up in the string table, hence the Turkish label expected
             // below; the rows without one expect the plain "Coins".
             s.labelCaption = {"MyStringTable", "Coins"};
         },
         30, 5, 3.0f, "Altın: {0}", false},
        {"AdmobRewaededAd",
         [](S& s) {
             s.coinCount = 10;
             s.flightDuration = 1.5f;
             s.resumeGame = R::AtEnd;
         },
         10, 5, 1.0f, "Coins: {0}", false},
        {"AdmobRewardedInterstitialAd",
         [](S& s) {
             s.coinCount = 10;
             s.flightDuration = 3.f;
             s.resumeGame = R::AtEnd;
         },
         10, 5, 1.0f, "Coins: {0}", false},
        {"RewardedAdsButton",
         [](S& s) {
             s.coinCount = 10;  // coinAmount: flown and paid
             s.payAmount = 10;
             s.flightDuration = 1.5f;
             s.moveEase = Ease::OutBack;  // its easeType
             s.resumeGame = R::AtStart;
             s.waitForLastCoin = true;
             s.coinLayer = "UI";
             s.flattenDestinationZ = true;
             s.labelCountUpDuration = 0.5f;
             s.canvasMissingError = "Main canvas not found!";
             s.startedLine = "Reward animation started";
             s.coinArrivedLine = "Coin {0} reached destination";
             s.completedLine = "Reward process completed";
         },
         10, 10, 2.5f, "Coins: {0}", true},
    };
}

class CoinRewardFlightTest : public ::testing::Test {
  protected:
    CoinRewardFlightTest() {
        // gtest builds a new fixture for every test, while the type registry lives as long as the
        // process, so the type is registered the first time only.
        static bool registered = false;
        if (!registered) {
            registered = true;
            TypeRegistry::Instance().Register<FlightOwner>("TestFlightOwner");
        }
        // With Turkish selected, a localized caption ("Altın") can be told apart from the fallback
        // "Coins".
        Localization::Instance().SetSelectedLanguage(LanguageType::Turkish);
    }

    // Looks up the end points in the scene that is loaded now, so it has to be called again after
    // each load. The row is applied last, on top of the defaults and the common fields.
    CoinRewardFlight::Settings SettingsFor(const OwnerRow& row) {
        CoinRewardFlight::Settings s;
        s.coinPrefab = Template{"TestCoin"};
        s.startPoint = w.tw->Find("From")->transform();
        s.coinDestination = w.tw->Find("Counter")->transform();
        row.configure(s);
        return s;
    }
    // Adds the behaviour on the first call and returns the same one afterwards. The scene must
    // contain an object called Owner.
    FlightOwner* Owner() {
        GameObject* go = w.tw->Find("Owner");
        FlightOwner* owner = go->GetComponent<FlightOwner>();
        return owner ? owner : go->AddComponent<FlightOwner>();
    }
    // Fills {0} with the balance: "Altın: {0}" and 25 give "Altın: 25".
    static std::string Line(const std::string& pattern, int balance) {
        return Localization::Format(pattern, {std::to_string(balance)});
    }

    ProgressWorld w;
};

TEST_F(CoinRewardFlightTest, EveryOwnerOfTheDifferencesTableIsOneFlightWithItsSettings) {
    for (const OwnerRow& row : DifferencesTable()) {
        SCOPED_TRACE(row.owner);
        CoinProbe::Reset();
        w.store().SetInt("Coins", 20);
        ASSERT_TRUE(w.tw.LoadText(kFlightScene));
        w.tw.Step();
        // Taken anew for each row, since every load replaces the keeper and the controller.
        ScoreManager& keeper = *ScoreManager::instance;
        GameController& controller = *GameController::Instance;
        CoinRewardFlight::Settings settings = SettingsFor(row);
        const bool resumesAtStart = settings.resumeGame == CoinRewardFlight::Resume::AtStart;

        // The flight starts while the game is paused.
        controller.PauseGame();
        w.tw.log().Clear();
        // This is game time, which stands still during a pause. The paused second below therefore
        // adds nothing to the measured delay, while for the row that resumes at the start it
        // counts as the first of its 2.5 s.
        const float started = Time::time();
        Owner()->Fly(settings);
        w.tw.StepSeconds(1.f);
        EXPECT_EQ(controller.isPaused(), !resumesAtStart);
        if (!resumesAtStart) {
            // Stuck at its first 0.1 s wait: one coin launched, nothing paid.
            EXPECT_EQ(CoinProbe::created, 1);
            EXPECT_EQ(keeper.currentCoins, 20);
            EXPECT_EQ(w.tw.log().Count("ButtonClickSound atanmamış!"), 0);
            controller.ResumeGame();
        } else {
            EXPECT_EQ(w.tw.log().Count("ButtonClickSound atanmamış!"), 1);  // its ResumeGame
        }
        // Drops the message of the resume above, whether the test or the flight caused it, so the
        // count at the end sees only a resume made when the flight finishes.
        w.tw.log().Clear();

        // Game time until the payment, and the state of the coins on the way.
        float paidAt = -1.f;
        int highestLayerCoins = 0;
        float highestZ = 0.f;
        std::string labelAtPayment;
        // Gives up after 480 frames, 8 s. paidAt then stays at -1 and fails the lower bound below.
        for (int frame = 0; frame < 60 * 8 && paidAt < 0.f; ++frame) {
            w.tw.Step();
            for (CoinProbe* coin : w.tw->FindObjectsOfType<CoinProbe>()) {
                if (coin->gameObject()->layer == Layers::NameToLayer("UI")) ++highestLayerCoins;
                highestZ = std::max(highestZ, coin->transform()->position().z);
            }
            // The label is read on the very frame the balance changes, before a count-up can
            // finish.
            if (keeper.currentCoins != 20) {
                paidAt = Time::time() - started;
                labelAtPayment = keeper.coinText->text;
            }
        }
        // Each timed wait resumes on the first frame at or after its end, so a wait may take one frame
        // more than its length: allow one frame per wait.
        const int waits = settings.coinCount + (settings.waitForLastCoin ? 1 : 0);
        EXPECT_GE(paidAt, row.payDelay - 1e-3f);
        // For 30 coins the limit is 3.0 + 31/60, about 3.52 s; for the row that waits for its last
        // coin it is 2.5 + 12/60 = 2.7 s.
        EXPECT_LE(paidAt, row.payDelay + (waits + 1) / 60.f);
        EXPECT_EQ(keeper.currentCoins, 20 + row.paid);
        EXPECT_EQ(w.Durable("Coins"), 20 + row.paid);
        EXPECT_EQ(highestLayerCoins > 0, !settings.coinLayer.empty());
        // Coins heading for the counter's own z of 5 rise above 0.1 on the way; flattened ones
        // never do.
        EXPECT_EQ(highestZ > 0.1f, !settings.flattenDestinationZ);
        const std::string finalLabel = Line(row.label, 20 + row.paid);
        EXPECT_EQ(labelAtPayment == finalLabel, !row.countsUp);

        w.tw.StepSeconds(4.f);  // every coin lands; a count-up ends
        EXPECT_EQ(keeper.coinText->text, finalLabel);
        EXPECT_EQ(CoinProbe::created, row.images);
        EXPECT_EQ(CoinProbe::destroyed, row.images);
        EXPECT_EQ(keeper.currentCoins, 20 + row.paid);  // paid once
        EXPECT_EQ(w.tw.log().Count(settings.completedLine), 1);
        EXPECT_EQ(w.tw.log().Count("ButtonClickSound atanmamış!"),
                  settings.resumeGame == CoinRewardFlight::Resume::AtEnd ? 1 : 0);
        EXPECT_FALSE(controller.isPaused());
        if (!settings.coinArrivedLine.empty()) {
            EXPECT_TRUE(w.tw.log().Contains("Coin 0 reached destination"));
            EXPECT_TRUE(w.tw.log().Contains("Coin 9 reached destination"));
        }
        // The store outlives the scene, so it is emptied in memory and on disk before the next
        // row.
        w.store().DeleteAll();
        w.store().Save();
    }
}

TEST_F(CoinRewardFlightTest, WithoutACanvasEachOwnerLogsItsErrorAndPaysNothing) {
    for (const OwnerRow& row : DifferencesTable()) {
        SCOPED_TRACE(row.owner);
        CoinProbe::Reset();
        w.store().SetInt("Coins", 20);
        ASSERT_TRUE(w.tw.LoadText(kNoCanvasScene));
        w.tw.Step();
        CoinRewardFlight::Settings settings = SettingsFor(row);
        w.tw.log().Clear();
        Owner()->Fly(settings);
        w.tw.StepSeconds(5.f);
        EXPECT_EQ(w.tw.log().Count(settings.canvasMissingError), 1);
        // Exactly one error in total, so the missing canvas must not set off further errors.
        EXPECT_EQ(w.tw.log().CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(ScoreManager::instance->currentCoins, 20);
        EXPECT_EQ(CoinProbe::created, 0);
        EXPECT_FALSE(w.tw.log().Contains(settings.completedLine));
    }
}

// The menus have no pause controller: the flight has no game to resume, only the ad's hold on the sound.
TEST_F(CoinRewardFlightTest, WithoutAControllerTheSoundComesBackAndTheCoinsAreStillPaid) {
    ASSERT_TRUE(w.tw.LoadText(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "From", "components": [{"type": "RectTransform"}]}, {"name": "Counter"}]},
      {"name": "Keeper", "components": [{"type": "ScoreManager"}]}, {"name": "Owner"}]})"));
    w.tw.Step();
    CoinRewardFlight::Settings settings = SettingsFor(DifferencesTable()[1]);
    AudioListener::SetPause(true);
    Owner()->Fly(settings);
    w.tw.StepSeconds(3.f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(w.tw.log().CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(ScoreManager::instance->currentCoins, 5);
    EXPECT_EQ(w.Durable("Coins"), 5);
}

TEST_F(CoinRewardFlightTest, ASceneWithoutAScoreKeeperStillBanksTheReward) {
    w.store().SetInt("Coins", 7);
    ASSERT_TRUE(w.tw.LoadText(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "From", "components": [{"type": "RectTransform"}]}, {"name": "Counter"}]},
      {"name": "Owner"}]})"));
    w.tw.Step();
    // Payment is due after 3 s, within the 4 s stepped. With no keeper to hold the balance, the 5
    // coins go onto the stored 7.
    Owner()->Fly(SettingsFor(DifferencesTable()[0]));
    w.tw.StepSeconds(4.f);
    EXPECT_EQ(w.Durable("Coins"), 12);
}

// Leaving early must not forfeit the reward: what the flight still owes is paid the moment its owner goes.
TEST_F(CoinRewardFlightTest, AFlightEndingWithItsOwnerPaysAtOnceWhileItsCoinsStillLand) {
    w.store().SetInt("Coins", 20);
    ASSERT_TRUE(w.tw.LoadText(kFlightScene));
    w.tw.Step();
    Owner()->Fly(SettingsFor(DifferencesTable()[0]));
    w.tw.StepSeconds(1.f);
    w.tw->Destroy(w.tw->Find("Owner"));
    w.tw.Step();  // the destroy lands at the end of this frame
    EXPECT_EQ(ScoreManager::instance->currentCoins, 25);
    EXPECT_EQ(w.store().GetInt("Coins"), 25);
    int launched = CoinProbe::created;
    // A 0.1 s wait takes 6 or 7 frames, so even the slower pace launches 9 coins in 60 frames; 8
    // leaves a margin.
    EXPECT_GE(launched, 8);
    EXPECT_LT(launched, 30);
    w.tw.StepSeconds(4.f);
    // No coin is launched once the owner is gone, yet those in the air finish their 2.5 s flight
    // and are destroyed.
    EXPECT_EQ(CoinProbe::created, launched);
    EXPECT_EQ(CoinProbe::destroyed, launched);
    EXPECT_EQ(ScoreManager::instance->currentCoins, 25) << "paid once";
}

// A game killed while coins fly loses none: what the flight owes is saved when it starts, and the next start
// pays it. A flight without a canvas owes nothing after all.
TEST_F(CoinRewardFlightTest, CoinsOfAFlightCutShortArePaidAtTheNextStart) {
    const std::filesystem::path save = w.dir() / "save.json";
    w.store().SetInt("Coins", 20);
    ASSERT_TRUE(w.store().Save());
    SaveStore::Open({});  // the game below is a process of its own
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The ad simulator's callback thread did not come along: its lock may have been copied held.
        w.tw->ContinueInForkedChild();
        Log::SetConsoleEnabled(false);
        SaveStore::Open(save);
        if (!w.tw.LoadText(kFlightScene)) _exit(2);
        w.tw.Step();
        Owner()->Fly(SettingsFor(DifferencesTable()[0]));
        w.tw.StepSeconds(1.f);
        _exit(0);  // gone mid-flight, as a killed game
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(w.Durable("Coins"), 20);
    EXPECT_EQ(w.Durable("PendingCoins"), 5);

    SaveStore::Open(save);  // the next start
    EXPECT_EQ(w.store().GetInt("Coins"), 25);
    EXPECT_FALSE(w.store().HasKey("PendingCoins"));
    EXPECT_EQ(w.Durable("Coins"), 25);
    SaveStore::Open(save);
    EXPECT_EQ(w.store().GetInt("Coins"), 25) << "paid once";

    ASSERT_TRUE(w.tw.LoadText(kNoCanvasScene));
    w.tw.Step();
    Owner()->Fly(SettingsFor(DifferencesTable()[0]));
    w.tw.StepSeconds(4.f);
    EXPECT_FALSE(w.DurableHas("PendingCoins"));
    EXPECT_EQ(w.Durable("Coins"), 25);
}

}  // namespace
}  // namespace vs::test
