#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/RegisterGame.h"
#include "game/match/GameManager.h"
#include "game/menu/ClearPlayerPrefs.h"
#include "game/menu/MainMenu.h"
#include "game/menu/VibrationSettings.h"
#include "game/progress/CoinRewardFlight.h"
#include "game/progress/ScoreManager.h"
#include "game/progress/UpgradeButton.h"
#include "tests/ads/AdTestKit.h"

namespace vs::test {
namespace {

namespace fs = std::filesystem;

// Every change of progress the player makes in one go (a purchase, a fee, a reward, a setting, an erase, a
// win) is killed just before each rename of the save it makes, in a child of its own. The next start must
// then find the progress from before the change or from after it, never half of it: coins spent without the
// upgrade, or a win's coins without its unlock. Coins a reward flight still owed count as paid, as the next
// start pays them.
struct Change {
    const char* name;
    std::function<void(AdWorld&)> setUp;  // its saves are not counted
    std::function<void(AdWorld&)> act;
};

constexpr int kSetUpFailed = 250;
int renames = 0;
int killAt = 0;

template <class T>
T* Require(T* found) {
    if (!found) _exit(kSetUpFailed);
    return found;
}

// Runs the change in a child that dies at its `killAtRename`th rename (0: never). Returns the renames made
// by the act when the child finished, or -1 when it was killed, or -2 for anything else.
int RunChild(const Change& change, const fs::path& dir, int killAtRename) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        Log::SetConsoleEnabled(false);
        AdWorld w;
        SaveStore::Open(dir / "save.json");
        change.setUp(w);
        SaveStore::Instance().Save();
        std::error_code ec;
        if (fs::exists(dir / "save.json")) fs::copy_file(dir / "save.json", dir / "old.json", ec);
        renames = 0;
        killAt = killAtRename;
        SaveStore::SetBeforeRenameForTesting([] {
            if (++renames == killAt) raise(SIGKILL);
        });
        change.act(w);
        SaveStore::Instance().Save();
        _exit(std::min(renames, 200));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;  // the child's own scratch folder, which a killed child cannot remove
    fs::remove_all(fs::temp_directory_path() / ("vs_progress_" + std::to_string(pid) + "_0"), ec);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) <= 200) return WEXITSTATUS(status);
    return -2;
}

// The progress the next start plays with: the file loaded as the game opens its save (owed coins settled), as
// text.
std::string NextStart(const fs::path& file) {
    const fs::path copy = file.parent_path() / "next-start.json";
    std::error_code ec;
    fs::remove(copy, ec);
    if (fs::exists(file)) fs::copy_file(file, copy, ec);
    {
        SaveStore store(copy);
        CoinRewardFlight::SettlePending(store);
    }
    if (!fs::exists(copy)) return "{}";
    std::ifstream in(copy);
    const nlohmann::json doc = nlohmann::json::parse(in);
    return doc["ints"].dump() + " " + doc["floats"].dump();
}

Button* CardBuyButton(AdWorld& w, const char* feature) {
    GameObject* card = Require(w.tw()->Find(feature));
    return Require(Require(card->GetComponent<UpgradeButton>())->upgradeButton.get());
}

TEST(KillAtEveryWrite, TheNextStartFindsEachChangeWholeOrNotAtAll) {
    RegisterGameTypes();
    const Change changes[] = {
        {"purchase",
         [](AdWorld& w) {
             w.pw.store().SetInt("Coins", 500);
             if (!w.tw().Load("Fruits 1")) _exit(kSetUpFailed);
             w.tw().Step();
         },
         [](AdWorld& w) {
             CardBuyButton(w, "Tomato_ExplosionForce")->onClick.Invoke();
             w.tw().Step();
         }},
        {"level fee",
         [](AdWorld& w) {
             w.pw.store().SetInt("Coins", 7);
             w.pw.store().SetInt("levelReached", 3);
             w.pw.store().SetInt("Level1_FirstTime", 0);
             if (!w.tw().Load("MainMenu")) _exit(kSetUpFailed);
             w.tw().Step();
         },
         [](AdWorld& w) {
             Require(w.tw()->FindObjectOfType<MainMenu>())->LoadLevel(4);
             w.tw().Step(2);
         }},
        {"ad reward",
         [](AdWorld& w) {
             w.pw.store().SetInt("Coins", 3);
             if (!w.tw().LoadText(AdScene(kRewardedA))) _exit(kSetUpFailed);
             w.tw().StepSeconds(1.6f);
         },
         [](AdWorld& w) {
             Require(w.tw()->Find("ButtonA"))->GetComponent<Button>()->onClick.Invoke();
             w.tw().StepSeconds(9.f);
         }},
        {"settings change",
         [](AdWorld& w) {
             if (!w.tw().Load("MainMenu")) _exit(kSetUpFailed);
             w.tw().Step();
         },
         [](AdWorld& w) {
             Require(w.tw()->FindObjectOfType<VibrationSettings>())->OnVibrationToggleChanged(false);
             w.tw().Step();
         }},
        {"erase",
         [](AdWorld& w) {
             w.pw.store().SetInt("Coins", 40);
             w.pw.store().SetInt("levelReached", 6);
             if (!w.tw().Load("MainMenu")) _exit(kSetUpFailed);
             w.tw().Step();
         },
         [](AdWorld& w) {
             Require(w.tw()->FindObjectOfType<ClearPlayerPrefs>())->ClearAllPrefs();
             w.tw().Step();
         }},
        {"win",
         [](AdWorld& w) {
             w.pw.store().SetInt("Coins", 2);
             if (!w.tw().Load("Level 1")) _exit(kSetUpFailed);
             w.tw().Step();
             Require(ScoreManager::instance.get())->AddScore(2500);
         },
         [](AdWorld& w) {
             // Won with every vegetable left; the bonus panel's coin flight lands before the next level.
             Require(w.tw()->FindObjectOfType<GameManager>())->LevelComplete();
             w.tw().StepSeconds(7.f);
         }},
    };

    const fs::path dir = fs::temp_directory_path() / ("vs-kill-at-every-write-" + std::to_string(getpid()));
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const int count = RunChild(change, dir, 0);
        ASSERT_GE(count, 1) << "the change wrote nothing, or its set-up failed (" << count << ")";
        const std::string before = NextStart(dir / "old.json");
        const std::string after = NextStart(dir / "save.json");
        ASSERT_NE(before, after);

        for (int n = 1; n <= count; ++n) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            ASSERT_EQ(RunChild(change, dir, n), -1) << "not killed at rename " << n;
            const std::string found = NextStart(dir / "save.json");
            EXPECT_TRUE(found == before || found == after)
                << "killed at rename " << n << " of " << count << ":\n  found  " << found << "\n  before "
                << before << "\n  after  " << after;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vs::test
