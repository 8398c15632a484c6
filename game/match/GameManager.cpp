/*
 * Runs a level from its first click to its win or loss as a state machine. A mouse release sends
 * the first projectile to the slingshot, its arrival starts play, and the end of its flight sends
 * the camera back, after which the level is won, lost or continued with the next projectile.
 * Update starts some of these steps, while tween completions and routines finish them in later
 * frames, so the state is changed from both sides. Objects that may be destroyed meanwhile are
 * held as Ref and tested before use. A player's own level takes separate paths for saving,
 * restarting and leaving.
 */
#include "game/match/GameManager.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioListener.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizedStringCodec.h"
#include "engine/localization/LocalizedText.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdText.h"
#include "game/ads/AdmobRewardedInterstitialAd.h"
#include "game/ads/RewardedAdsButton.h"
#include "game/camera/CameraFollow.h"
#include "game/editor/CustomLevelPlay.h"
#include "game/level/LevelManager.h"
#include "game/match/AdOffers.h"
#include "game/progress/SavedProgress.h"
#include "game/progress/ScoreManager.h"
#include "game/sling/SlingShot.h"

namespace vs {

namespace {
// Takes a snapshot: objects created later are not in it, and destroyed ones stay as null entries.
// Indexes into the list therefore stay valid, which currentBirdIndex_ relies on.
std::vector<Ref<GameObject>> Collect(World& world, const char* tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* o : world.FindGameObjectsWithTag(tag)) out.emplace_back(o);
    return out;
}

// Pads to two places, so 7 becomes "07"; larger numbers keep all their digits.
std::string TwoDigits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}
}  // namespace

// The slingshot is switched on only when a projectile has arrived and off again when its flight is
// over, so the player cannot pull it in between.
void GameManager::SetSlingshotUpdates(bool on) {
    if (slingshot) slingshot->SetEnabled(on);
}

void GameManager::Start() {
    // Time scale and the listener's pause and volume are static, so whatever an earlier scene left
    // in them is overwritten here.
    Time::SetTimeScale(1.f);
    CurrentGameState = GameState::Start;
    SetSlingshotUpdates(false);
    isLevelCompleting = false;
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.f);
    Bricks = Collect(world(), "Brick");
    Birds = Collect(world(), "Bird");
    Pigs = Collect(world(), "Pig");
    if (slingshot) {
        // Removing first keeps a single handler under this key, so one throw is not handled twice.
        slingshot->BirdThrown.Remove(this);
        slingshot->BirdThrown.Add(this, [this](SlingShot*) { Slingshot_BirdThrown(); });
    }
    currentLevelIndex_ = world().scenes().activeBuildIndex();
    customLevel_ = CustomLevelPlay::Active(world());
    // A player's own level restarts free, and its lose panel must not say it costs five coins.
    if (customLevel_ && losePanel) {
        if (Transform* label = losePanel->transform()->Find("Panel/RestartButton/Label")) {
            if (auto* text = label->gameObject()->GetComponent<LocalizedText>()) {
                text->localizedString = LocalizedString("UI", "Restart");
                text->Refresh();
            }
        }
    }
    // Needs currentLevelIndex_ and customLevel_, so it must stay below the lines that set them.
    LoadLevelData();
    for (GameObject* panel : {winPanel.get(), losePanel.get(), notEnoughCoinsPanel.get(), AdmobRewardedInterstitialAdPanel.get()}) {
        if (panel) panel->SetActive(false);
    }
    if (countdownText) countdownText->gameObject()->SetActive(false);
    if (watchAdButton) watchAdButton->onClick.AddListener([this] { WatchAdForCoins(); });
    // A button that can play no ad is a dead button: it stays hidden until an ad network is available.
    if (watchAdButton && !AdOffers::Available()) watchAdButton->gameObject()->SetActive(false);
}

void GameManager::Update() {
    if (CurrentGameState == GameState::Playing && slingshot && slingshot->slingshotState == SlingshotState::BirdFlying) {
        // TimeSinceThrown is used as a moment, not a length: with 12 in it, the flight is cut off
        // once the clock passes 17. The limit keeps an object that never quite settles from
        // holding up the level.
        bool over = BricksBirdsPigsStoppedMoving() || Time::time() - slingshot->TimeSinceThrown > 5.f;
        if (over) {
            // Leaving the Playing state also keeps the next frame from starting a second camera
            // move.
            SetSlingshotUpdates(false);
            AnimateCameraToStartPosition();
            CurrentGameState = GameState::BirdMovingToSlingshot;
        }
    } else if (CurrentGameState == GameState::Start && Input::GetMouseButtonUp(0)) {
        // Works once per level start, since the call leaves the Start state at once.
        AnimateBirdToSlingshot();
    } else if (CurrentGameState == GameState::BirdMovingToSlingshot && birdArriving_ && !arrivingBird_) {
        // Destroyed on its way: its tween died with it and will never complete.
        birdArriving_ = false;
        ++currentBirdIndex_;
        AnimateBirdToSlingshot();
    }
}

void GameManager::Slingshot_BirdThrown() {
    if (!cameraFollow) return;
    // An index outside the list leaves the camera's earlier target in place, though following is
    // still switched on.
    if (currentBirdIndex_ >= 0 && currentBirdIndex_ < static_cast<int>(Birds.size())) {
        cameraFollow->BirdToFollow = Birds[static_cast<size_t>(currentBirdIndex_)];
    }
    cameraFollow->IsFollowing = true;
}

// A destroyed pig reads as a null Ref. An empty list counts as all destroyed, so a level without
// pigs is won after its first throw.
bool GameManager::AllPigsDestroyed() const {
    for (const auto& pig : Pigs) {
        if (pig) return false;
    }
    return true;
}

// Asked every frame of a flight. An object in two lists is asked twice, which gives the same answer.
bool GameManager::BricksBirdsPigsStoppedMoving() const {
    for (const auto* list : {&Bricks, &Birds, &Pigs}) {
        for (const auto& ref : *list) {
            GameObject* o = ref.get();
            // Destroyed objects and those without a body count as being at rest.
            if (!o) continue;
            auto* rb = o->GetComponent<Rigidbody2D>();
            // The squared speed is compared with the constant as it stands, so the constant is a
            // squared speed too: 0.04 would mean 0.2 units per second.
            if (rb && rb->velocity().sqrMagnitude() > Constants::MinVelocity) return false;
        }
    }
    return true;
}

void GameManager::AnimateCameraToStartPosition() {
    Camera* cam = Camera::main();
    if (!cam || !cameraFollow) return;
    Vector3 target = cameraFollow->StartingPosition;
    Vector3 from = cam->transform()->position();
    // Ten units per second, measured without z: 25 units take 2.5 seconds. When the camera is
    // already there, 0.1 replaces the zero duration.
    float duration = Vector2::Distance({from.x, from.y}, {target.x, target.y}) / 10.f;
    if (duration == 0.f) duration = 0.1f;
    // The throw is judged only here, once the camera is back, so the player sees the result from
    // the starting view.
    Tweens::Move(cam->transform(), target, duration).OnComplete([this] {
        if (cameraFollow) cameraFollow->IsFollowing = false;
        // Tested before the supply of projectiles, so a last projectile that destroys the last pig
        // wins the level.
        if (AllPigsDestroyed()) {
            CurrentGameState = GameState::Won;
            LevelComplete();
            return;
        }
        // With three projectiles the last has index 2; the index is not moved on before this test.
        if (currentBirdIndex_ == static_cast<int>(Birds.size()) - 1) {
            DeclareLost();
            return;
        }
        // Leaves BirdFlying behind; otherwise Update would take the next projectile's arrival for
        // a flight already under way.
        if (slingshot) slingshot->slingshotState = SlingshotState::Idle;
        ++currentBirdIndex_;
        AnimateBirdToSlingshot();
    });
}

// The lost state ends the level for good: the pause menu's free restart would skip the paid one.
void GameManager::DeclareLost() {
    CurrentGameState = GameState::Lost;
    if (pauseButton) pauseButton->interactable = false;
    StartRoutine(GameOverSequence());
}

void GameManager::AnimateBirdToSlingshot() {
    CurrentGameState = GameState::BirdMovingToSlingshot;
    // A vegetable destroyed before its turn (the kill zone, a falling block) is passed over; with none left
    // the level is lost instead of waiting for a vegetable that never arrives.
    const int count = static_cast<int>(Birds.size());
    while (currentBirdIndex_ >= 0 && currentBirdIndex_ < count && !Birds[static_cast<size_t>(currentBirdIndex_)]) {
        ++currentBirdIndex_;
    }
    // Also reached with an empty list. With three projectiles all destroyed, the loop above stops
    // at index 3, which equals the count.
    if (currentBirdIndex_ < 0 || currentBirdIndex_ >= count) {
        DeclareLost();
        return;
    }
    GameObject* bird = Birds[static_cast<size_t>(currentBirdIndex_)].get();
    if (!slingshot || !slingshot->BirdWaitPosition) return;
    // For example, p (-60, 10) and w (-6, 4) give the vector (0, -3) and so a duration of 0.3
    // seconds.
    Vector3 p = bird->transform()->position();
    Vector3 w = slingshot->BirdWaitPosition->position();
    // The projectile's position is divided by 10 before the wait position is subtracted: this is the
    // duration the levels were tuned with, not the plain distance.
    float duration = Vector2{p.x / 10.f - w.x, p.y / 10.f - w.y}.magnitude() / 10.f;
    Ref<GameObject> target = bird;
    arrivingBird_ = bird;
    // Sets this wait apart from the camera's return, which shares the same state but has no
    // projectile under way. Without the flag, Update could read a null arrivingBird_ during that
    // return as a projectile lost on its way.
    birdArriving_ = true;
    Tweens::Move(bird->transform(), w, duration).OnComplete([this, target] {
        birdArriving_ = false;
        CurrentGameState = GameState::Playing;
        SetSlingshotUpdates(true);
        if (slingshot) slingshot->BirdToThrow = target;
    });
}

// CurrentLevel holds the build index, not the level number that SaveLevelProgress works with. It
// is written only when it differs, and a player's own level leaves it alone.
void GameManager::LoadLevelData() {
    SaveStore& store = SaveStore::Instance();
    if (!customLevel_ && store.GetInt("CurrentLevel", 1) != currentLevelIndex_) {
        store.SetInt("CurrentLevel", currentLevelIndex_);
    }
    UpdateScoreUI();
}

// Shows what the save store holds, with 0 for a missing key. The high score key is built from the
// build index, so index 4 reads "Level4_HighScore".
void GameManager::UpdateScoreUI() {
    SaveStore& store = SaveStore::Instance();
    if (scoreText) {
        scoreText->text = scoreLocalizedString.GetLocalizedString() + ":" + std::to_string(store.GetInt("_CurrentScore", 0));
    }
    if (highScoreText) {
        std::string key = "Level" + std::to_string(currentLevelIndex_) + "_HighScore";
        highScoreText->text = highScoreLocalizedString.GetLocalizedString() + ":" + std::to_string(store.GetInt(key, 0));
    }
}

// Changes the label only, not the store, so the next UpdateScoreUI replaces it with the stored
// score.
void GameManager::UpdateScore(int points) {
    if (scoreText) scoreText->text = "Score: " + std::to_string(points);
}

void GameManager::ReturnToMainMenu() {
    if (customLevel_) {
        CustomLevelPlay::Leave(world());
        return;
    }
    world().scenes().LoadScene("MainMenu");
}

// Callers need not test for a missing sound: it costs a warning and nothing else.
void GameManager::PlayButtonClickSound() {
    if (!buttonClickSound) {
        Log::Warning("ButtonClickSound atanmamış!");
        return;
    }
    buttonClickSound->Play();
}

// The flag lets one win sequence run per level; a second would pay the bonus and count down again.
// Start clears it.
void GameManager::LevelComplete() {
    if (isLevelCompleting) return;
    isLevelCompleting = true;
    StartRoutine(LevelCompleteSequence());
}

Routine GameManager::LevelCompleteSequence() {
    CurrentGameState = GameState::Won;
    if (backgroundMusic) backgroundMusic->volume = 0.1f;
    {
        // The win's scores, coins (the bonus flight's as owed), and unlock reach the disk in one save, in
        // the frame the level is won: a quit or a crash after it loses none of them.
        SaveStore::Batch win;
        // These steps run within the batch's braces and before the first co_await, so no frame
        // passes between them. Keep any wait outside the braces, or the save would be held back
        // with it.
        if (ScoreManager::instance) ScoreManager::instance->EndLevel(currentLevelIndex_);
        if (LevelManager::Instance) LevelManager::Instance->CompleteLevel();
        if (winPanel) winPanel->SetActive(true);
        PlayCelebrationEffects();
        // Its own Save call falls inside the batch, so the unlock goes to disk together with the
        // scores.
        if (!customLevel_) SaveLevelProgress();
    }
    float remainingTime = levelTransitionDelay;
    bool adPanelShown = false;
    while (true) {
        // Tested before the text is set, so the countdown ends at 01 and never shows 00.
        if (remainingTime <= 0.f) {
            LoadNextLevel();
            co_return;
        }
        if (countdownText) {
            countdownText->gameObject()->SetActive(true);
            // Rounded up: 7.3 seconds left reads as 08, and 0.2 still reads as 01.
            countdownLocalizedString.arguments = {TwoDigits(static_cast<int>(std::ceil(remainingTime)))};
            countdownText->text = countdownLocalizedString.GetLocalizedString();
        }
        // A player's own level pays nothing, so it offers no coins for an ad either.
        if (remainingTime <= 8.f && !adPanelShown && !customLevel_ && AdmobRewardedInterstitialAdPanel &&
            AdOffers::Available()) {
            AdmobRewardedInterstitialAdPanel->SetActive(true);
            if (AdmobRewardedInterstitialAd* ad = AdmobRewardedInterstitialAd::Instance.get()) {
                ad->LoadRewardedInterstitialAd();
                // Set only once an ad object was found; until then the following frames try again.
                // After that it keeps the load and the growing animation from starting every
                // frame.
                adPanelShown = true;
                StartRoutine(GrowPanel(AdmobRewardedInterstitialAdPanel));
                Log::Info("Reklam yüklenmesi başlatıldı ve panel gösterildi");
            }
        }
        // Uses game time, so a time scale of zero halts the countdown, unlike the growth of the
        // panel, which uses unscaled time.
        remainingTime -= Time::deltaTime();
        co_await NextFrame();
    }
}

void GameManager::PlayCelebrationEffects() {
    if (celebrationParticles.empty()) {
        Log::Error("Celebration particles not assigned!");
        return;
    }
    Camera* cam = Camera::main();
    // The middle of the view, 10 units in front of the camera; without a main camera the effects
    // play at the world's origin.
    Vector3 centre = cam ? cam->ViewportToWorldPoint({0.5f, 0.5f, 10.f}) : Vector3{};
    for (const auto& ps : celebrationParticles) {
        if (!ps) {
            Log::Error("Missing particle system reference!");
            continue;
        }
        ps->transform()->SetPosition(centre);
        ps->Play();
        Log::Info("Playing particle system: " + ps->gameObject()->name);
    }
}

void GameManager::SaveLevelProgress() {
    // The first two build indexes are not levels, so build index 5 is level 3.
    int n = currentLevelIndex_ - 2;
    Log::Info("Build Index: " + std::to_string(currentLevelIndex_) + " → Level No: " + std::to_string(n));
    SaveStore& store = SaveStore::Instance();
    int r = StoredLevelReached(store);
    // Only winning the highest open level opens another: at build index 5 a stored 3 becomes 4,
    // while a stored 7 stays, so replaying an old level takes nothing away.
    if (r == n) {
        store.SetInt("levelReached", currentLevelIndex_ - 1);
        Log::Info("YENİ KİLİT AÇMA: Sadece Level " + std::to_string(n + 1) + " açıldı");
    } else {
        Log::Info("KİLİT DEĞİŞMEDİ: En yüksek açık level zaten " + std::to_string(r));
    }
    store.Save();
}

void GameManager::LoadNextLevel() {
    if (customLevel_) {
        CustomLevelPlay::Leave(world());
        return;
    }
    // With 12 scenes, index 10 goes on to 11, and index 11 goes to the main menu.
    if (currentLevelIndex_ + 1 < world().scenes().sceneCountInBuildSettings()) {
        world().scenes().LoadScene(currentLevelIndex_ + 1);
    } else {
        ReturnToMainMenu();
    }
}

// Plays the sound, then the text, then shows the lose panel. A missing sound or text costs a
// warning and one frame, so the panel still comes up.
Routine GameManager::GameOverSequence() {
    if (backgroundMusic) backgroundMusic->volume = 0.2f;
    if (gameOverSound) {
        gameOverSound->Play();
        // The text comes in before the sound has ended: a 3 second clip is waited on for 2.1
        // seconds.
        co_await WaitForSeconds(0.7f * gameOverSound->clip.length);
    } else {
        Log::Warning("GameOverSound atanmamış!");
        co_await NextFrame();
    }
    if (gameOverText) {
        Text* text = gameOverText.get();
        Transform* t = text->transform();
        // The starting values are set before the tweens are built: transparent, scaled to nothing
        // and 100 units above its resting height.
        text->color.a = 0.f;
        t->SetLocalScale({0.f, 0.f, 0.f});
        t->SetLocalPosition({0.f, 100.f, 0.f});
        Ref<Text> ref = text;
        TweenSequence seq = Tweens::Sequence();
        // The accessors hold a Ref because the text can be destroyed while the fade runs; the
        // getter then answers 1, the fade's end value.
        seq.Append(Tweens::To<float>(text, [ref] { return ref ? ref->color.a : 1.f; },
                                     [ref](float a) { if (ref) ref->color.a = a; }, 1.f, textFadeDuration));
        seq.Join(Tweens::Scale(t, 1.f, textScaleDuration).SetEase(Ease::OutBack));
        seq.Join(Tweens::LocalMoveY(t, 0.f, textMoveDuration).SetEase(Ease::OutBounce));
        // Appended, not joined, so the text shakes only after it has landed.
        seq.Append(Tweens::ShakePosition(t, 0.5f, 10.f, 10, 90.f, false, true));
        co_await seq.WaitForCompletion();
    } else {
        Log::Warning("GameOverText atanmamış!");
        co_await NextFrame();
    }
    if (losePanel) losePanel->SetActive(true);
}

Routine GameManager::GrowPanel(Ref<GameObject> panel) {
    if (!panel) co_return;
    panel->transform()->SetLocalScale({0.f, 0.f, 0.f});
    const float duration = 0.5f;
    float elapsed = 0.f;
    while (elapsed < duration) {
        // Tested again after each wait, since the panel may have been destroyed in between.
        if (!panel) co_return;
        float s = Mathf::Lerp(0.f, 1.f, Mathf::Clamp01(elapsed / duration));
        panel->transform()->SetLocalScale({s, s, s});
        // Unscaled time lets the panel grow while the game is paused. At 0.25 seconds its scale is
        // 0.5.
        elapsed += Time::unscaledDeltaTime();
        co_await NextFrame();
    }
    // The loop's last step falls short of full size, so the exact value is set here.
    if (panel) panel->transform()->SetLocalScale({1.f, 1.f, 1.f});
}

void GameManager::ClosePanel(GameObject* panel) {
    if (!panel) return;
    // The completion runs 0.3 seconds later, when the panel may be gone, so it captures a Ref and
    // not the raw pointer.
    Ref<GameObject> ref = panel;
    Tweens::Scale(panel->transform(), 0.f, 0.3f).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
    panel->SetActive(false);
    // The watch button closes its panel as its ad starts: the sound stays off until that ad has gone.
    if (!adtext::GameHeldForAd()) AudioListener::SetPause(false);
}

void GameManager::AdmobClosePanel() { ClosePanel(AdmobRewardedInterstitialAdPanel.get()); }
void GameManager::CloseNotEnoughCoinsPanel() { ClosePanel(notEnoughCoinsPanel.get()); }

void GameManager::WatchAdForCoins() {
    PlayButtonClickSound();
    // The scene's own rewarded-ad object gives way to the one kept from an earlier scene: that one is
    // meant when the scene's reference is gone.
    RewardedAdsButton* ads = rewardedAdsButton ? rewardedAdsButton.get() : RewardedAdsButton::Instance.get();
    if (ads) ads->ShowAd();
    else Log::Error("RewardedAdsButton reference missing!");
    // Must follow ShowAd: closing the panel turns the sound back on unless an ad already holds the
    // game.
    CloseNotEnoughCoinsPanel();
}

void GameManager::AddSkipButton(Button* button) {
    PlayButtonClickSound();
    if (!button) return;
    // Clears the button first, so adding it twice does not skip two levels with one click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] {
        LoadNextLevel();
        // Ends the win countdown, which would otherwise ask for the next level as well.
        StopAllRoutines();
        SaveStore::Instance().Save();
    });
}

void GameManager::RestartGame() {
    ScoreManager* score = ScoreManager::instance.get();
    if (customLevel_) {
        // Exactly 5 coins are enough and leave 0; with 4, or without a score keeper, the panel for
        // too few coins opens instead. A player's own level skips the price.
        ActuallyRestartGame();
    } else if (score && score->currentCoins >= 5) {
        score->SpendCoins(5);
        ActuallyRestartGame();
    } else if (notEnoughCoinsPanel) {
        notEnoughCoinsPanel->SetActive(true);
        StartRoutine(GrowPanel(notEnoughCoinsPanel));
    }
}

// Does the restart itself and takes no payment, so the price must be settled before the call. The
// reload comes last, after the slingshot is off and the sound state is back to normal.
void GameManager::ActuallyRestartGame() {
    CurrentGameState = GameState::Start;
    SetSlingshotUpdates(false);
    PlayButtonClickSound();
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.f);
    ResetAudioSources();
    // Scenes outside the build list (tests, tools) reload by name.
    SceneManager& scenes = world().scenes();
    // Asked first, because a player's own level has its own way to restart and must not be
    // reloaded as an ordinary scene.
    if (customLevel_) {
        CustomLevelPlay::Restart(world());
    } else if (scenes.activeBuildIndex() >= 0) {
        scenes.LoadScene(scenes.activeBuildIndex());
    } else {
        scenes.LoadScene(scenes.activeName());
    }
}

void GameManager::ResetAudioSources() {
    for (AudioSource* source : world().FindObjectsOfType<AudioSource>()) {
        source->Stop();
        source->SetTime(0.f);
        if (!source->playOnAwake) source->Play();
    }
}

}  // namespace vs
