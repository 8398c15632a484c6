#include "game/menu/MainMenu.h"

#include <algorithm>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/platform/WebPage.h"
#include "engine/ui/Text.h"
#include "game/editor/CustomLevelPlay.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelFiles.h"
#include "game/menu/RewardedAdRequests.h"
#include "game/progress/CoinRewardFlight.h"
#include "game/progress/SavedProgress.h"
#include "game/progress/ScoreManager.h"

namespace vs {

namespace {

constexpr int kFirstLevelBuildIndex = 3;
constexpr int kLevelFee = 5;
constexpr int kReplayFirstLevelFee = 1;

void WriteLabel(Text* label, const LocalizedString& caption, const char* fallbackCaption, int value) {
    if (!label) return;
    label->text = caption.IsEmpty() ? fallbackCaption + std::to_string(value)
                                    : ScoreManager::LabelLine(caption, value);
}

// A page opened from a share link plays its level straight away, once per visit.
void OpenSharedLevel(World& world) {
    thread_local bool looked = false;
    if (looked || !WebPage::InBrowser()) return;
    looked = true;
    const std::string address = WebPage::Address();
    if (address.find(kShareLinkKey) == std::string::npos) return;
    std::string error;
    auto doc = SharedLevelFromAddress(world, address, &error);
    WebPage::ClearFragment();
    const std::string text = doc ? EditorLevel(*doc).ToSceneText(world.assetRoot(), &error) : std::string();
    if (text.empty()) {
        Log::Warning("The shared level cannot be opened: " + error);
        return;
    }
    CustomLevelPlay::Start(world, "", text, CustomLevelPlay::Origin::MyLevels);
}

}  // namespace

void MainMenu::OpenEditor() {
    EditorSession::StartNew(EditorSession::NewLevelName(world()));
    world().scenes().LoadScene(CustomLevelPlay::kEditorScene);
}

void MainMenu::Start() {
    OpenSharedLevel(world());
    Log::Info("--- LEVEL KİLİT KONTROLÜ ---");
    const int reached = StoredLevelReached();
    Log::Info("Kayıtlı levelReached: " + std::to_string(reached));
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        const bool open = static_cast<int>(i) < reached;
        if (Button* button = levelButtons[i].get()) button->interactable = open;
        Log::Info("Level " + std::to_string(i + 1) + " butonu: " + (open ? "AÇIK" : "KİLİTLİ"));
    }
    RefreshLabels();
    if (notEnoughCoinsPanel) notEnoughCoinsPanel->SetActive(false);
    if (quitButton && !Application::CanQuit()) quitButton->SetActive(false);
    // Captions follow a language chosen while the menu is open, in the same frame.
    Ref<MainMenu> self = this;
    languageSubscription_ = Localization::Instance().SubscribeLanguageChanged([self](LanguageType) {
        if (self) self->RefreshLabels();
    });
    // A rewarded ad watched from the not-enough-coins panel: the counter shows the coins at once, and the
    // panel, whose offer has been taken, closes.
    balanceSubscription_ = CoinRewardFlight::SubscribeBalanceChanged([self](int) {
        if (!self) return;
        self->RefreshLabels();
        self->CloseNotEnoughCoinsPanel();
    });
}

void MainMenu::OnDestroy() {
    if (languageSubscription_ != 0) Localization::Instance().Unsubscribe(languageSubscription_);
    if (balanceSubscription_ != 0) CoinRewardFlight::UnsubscribeBalanceChanged(balanceSubscription_);
}

int MainMenu::TotalCurrentScore() {
    const SaveStore& store = SaveStore::Instance();
    int total = 0;
    for (int n = 1; n <= 25; ++n) total += store.GetInt("Level" + std::to_string(n) + "_CurrentScore", 0);
    return total;
}

void MainMenu::RefreshLabels() {
    WriteLabel(coinText.get(), coinLocalizedString, "Toplam Coin: ", StoredCoins());
    WriteLabel(totalScoreText.get(), totalScoreLocalizedString, "Toplam Skor: ", TotalCurrentScore());
}

void MainMenu::PlayGame() { world().scenes().LoadScene("GameScene"); }

// The fee is written and saved before the load starts, so a crash during the load cannot give a free entry.
// A second choice in the frame of the first (two taps, a tap and Back) changes nothing and pays nothing.
void MainMenu::LoadLevel(int levelIndex) {
    if (world().scenes().HasPendingLoad()) return;
    SaveStore& store = SaveStore::Instance();
    const int coins = StoredCoins(store);
    if (levelIndex == kFirstLevelBuildIndex && store.GetInt("Level1_FirstTime", 1) == 1) {
        store.SetInt("Level1_FirstTime", 0);
        store.SetInt("CurrentLevel", levelIndex);
        store.Save();
        world().scenes().LoadScene(levelIndex);
        return;
    }
    const int fee = EntryFee(levelIndex);
    if (fee == 0) {
        world().scenes().LoadScene(levelIndex);
        return;
    }
    if (coins < fee) {
        ShowNotEnoughCoins();
        return;
    }
    // The level's entry marker goes in the fee's own save: the level's set-up finds it written already.
    store.SetInt("Coins", coins - fee);
    store.SetInt("CurrentLevel", levelIndex);
    store.Save();
    world().scenes().LoadScene(levelIndex);
}

int MainMenu::EntryFee(int levelIndex) {
    if (levelIndex == kFirstLevelBuildIndex) {
        // Only reads the flag, which LoadLevel clears, so showing the fee on a level button does
        // not use up the free entry.
        return SaveStore::Instance().GetInt("Level1_FirstTime", 1) == 1 ? 0 : kReplayFirstLevelFee;
    }
    return levelIndex > kFirstLevelBuildIndex ? kLevelFee : 0;
}

void MainMenu::ContinueGame() {
    const int reached = StoredLevelReached();
    const int lastLevelIndex = world().scenes().sceneCountInBuildSettings() - 1;
    LoadLevel(std::min(reached + kFirstLevelBuildIndex - 1, lastLevelIndex));
}

void MainMenu::ShowNotEnoughCoins() {
    // Requested when a payment falls short rather than in Start, so opening the menu alone does
    // not trigger it.
    RequestRewardedAdLoads();
    if (notEnoughCoinsPanel) notEnoughCoinsPanel->SetActive(true);
}

void MainMenu::CloseNotEnoughCoinsPanel() {
    if (notEnoughCoinsPanel) notEnoughCoinsPanel->SetActive(false);
}

void MainMenu::QuitGame() { Application::Quit(); }

}  // namespace vs
