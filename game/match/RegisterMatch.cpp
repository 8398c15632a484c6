/*
 * Ties string names to C++ members in the shared type registry, so that the match, slingshot and
 * projectile components can be reached by name. Each type is one chained expression, in which
 * Field entries expose data and Op entries expose methods. Names and members meet only in these
 * chains: renaming a member in C++ leaves its registered name as it was until the string is
 * changed too. The camera's types are added by a call at the end.
 */
#include "engine/audio/AudioClip.h"
#include "engine/content/TypeRegistry.h"
#include "engine/localization/LocalizedStringCodec.h"
#include "game/ads/RewardedAdsButton.h"
#include "game/camera/CameraFollow.h"
#include "game/match/GameManager.h"
#include "game/menu/SceneLink.h"
#include "game/sling/Bird.h"
#include "game/sling/BombTomato.h"
#include "game/sling/SlingShot.h"
#include "game/sling/TouchController.h"

namespace vs {

// The match controller, the slingshot, the projectiles and the follow camera.
void RegisterMatchTypes() {
    // Held by reference, so that the entries below land in the one shared registry and not in a
    // local copy.
    auto& r = TypeRegistry::Instance();
    // The compiler checks the member pointers but not the strings, so a misspelt name still
    // builds. Run-time state such as the current bird index is left out, and so is LevelComplete,
    // which is public but cannot be called by name through this table. AddSkipButton and
    // UpdateScore take an argument; the other ops here take none.
    r.Register<GameManager>("GameManager")
        .Field("slingshot", &GameManager::slingshot)
        .Field("cameraFollow", &GameManager::cameraFollow)
        .Field("winPanel", &GameManager::winPanel)
        .Field("losePanel", &GameManager::losePanel)
        .Field("notEnoughCoinsPanel", &GameManager::notEnoughCoinsPanel)
        .Field("AdmobRewardedInterstitialAdPanel", &GameManager::AdmobRewardedInterstitialAdPanel)
        .Field("countdownText", &GameManager::countdownText)
        .Field("scoreText", &GameManager::scoreText)
        .Field("highScoreText", &GameManager::highScoreText)
        .Field("scoreLocalizedString", &GameManager::scoreLocalizedString)
        .Field("highScoreLocalizedString", &GameManager::highScoreLocalizedString)
        .Field("buttonClickSound", &GameManager::buttonClickSound)
        .Field("watchAdButton", &GameManager::watchAdButton)
        .Field("rewardedAdsButton", &GameManager::rewardedAdsButton)
        .Field("pauseButton", &GameManager::pauseButton)
        .Field("levelTransitionDelay", &GameManager::levelTransitionDelay)
        .Field("countdownLocalizedString", &GameManager::countdownLocalizedString)
        .Field("celebrationParticles", &GameManager::celebrationParticles)
        .Field("backgroundMusic", &GameManager::backgroundMusic)
        .Field("gameOverSound", &GameManager::gameOverSound)
        .Field("gameOverText", &GameManager::gameOverText)
        .Field("textFadeDuration", &GameManager::textFadeDuration)
        .Field("textScaleDuration", &GameManager::textScaleDuration)
        .Field("textMoveDuration", &GameManager::textMoveDuration)
        .Op("ReturnToMainMenu", &GameManager::ReturnToMainMenu)
        .Op("PlayButtonClickSound", &GameManager::PlayButtonClickSound)
        .Op("WatchAdForCoins", &GameManager::WatchAdForCoins)
        .Op("AdmobClosePanel", &GameManager::AdmobClosePanel)
        .Op("CloseNotEnoughCoinsPanel", &GameManager::CloseNotEnoughCoinsPanel)
        .Op("RestartGame", &GameManager::RestartGame)
        .Op("AddSkipButton", &GameManager::AddSkipButton)
        .Op("UpdateScore", &GameManager::UpdateScore);
    // slingshotState and BirdToThrow, which the replay driver polls on every frame of a wait, have
    // no entry: they change during play and are not set-up data.
    r.Register<SlingShot>("SlingShot")
        .Field("LeftSlingshotOrigin", &SlingShot::LeftSlingshotOrigin)
        .Field("RightSlingshotOrigin", &SlingShot::RightSlingshotOrigin)
        .Field("SlingshotLineRenderer1", &SlingShot::SlingshotLineRenderer1)
        .Field("SlingshotLineRenderer2", &SlingShot::SlingshotLineRenderer2)
        .Field("TrajectoryLineRenderer", &SlingShot::TrajectoryLineRenderer)
        .Field("BirdWaitPosition", &SlingShot::BirdWaitPosition)
        .Field("ThrowSpeed", &SlingShot::ThrowSpeed)
        .Field("gravity", &SlingShot::gravity)
        .Field("trajectoryTimeMultiplier", &SlingShot::trajectoryTimeMultiplier)
        .Field("birdTrailEffect", &SlingShot::birdTrailEffect)
        .Field("slingPullSound", &SlingShot::slingPullSound)
        .Field("slingReleaseSound", &SlingShot::slingReleaseSound)
        .Field("backgroundMusic", &SlingShot::backgroundMusic)
        .Field("vibrationEnabled", &SlingShot::vibrationEnabled)
        .Field("trajectoryDotPrefab", &SlingShot::trajectoryDotPrefab)
        .Field("dotCount", &SlingShot::dotCount)
        .Field("dotMinScale", &SlingShot::dotMinScale)
        .Field("dotMaxScale", &SlingShot::dotMaxScale)
        .Field("dotSpacing", &SlingShot::dotSpacing)
        .Op("CustomVibrate", &SlingShot::CustomVibrate)
        .Op("SetVibrationEnabled", &SlingShot::SetVibrationEnabled);
    r.Register<Bird>("Bird")
        .Field("throwSound", &Bird::throwSound)
        .Field("deathSound", &Bird::deathSound)
        .Field("touchController", &Bird::touchController)
        .Op("DisableTrail", &Bird::DisableTrail)
        .Op("EnableTrail", &Bird::EnableTrail);
    r.Register<BombTomato>("BombTomato").Field("alternativePrefab", &BombTomato::alternativePrefab);
    // TomatoParca and ParcaTomato are two separate classes, each with its own OnThrow. Swapping
    // the names in an entry would still build but bind the name to the wrong class.
    r.Register<TomatoParca>("TomatoParca").Op("OnThrow", &TomatoParca::OnThrow);
    r.Register<ParcaTomato>("ParcaTomato")
        .Field("fallSpeedMultiplier", &ParcaTomato::fallSpeedMultiplier)
        .Op("OnThrow", &ParcaTomato::OnThrow);
    r.Register<TouchController>("TouchController")
        .Field("specialAbilityButton", &TouchController::specialAbilityButton)
        .Op("ActivateSpecialAbilities", &TouchController::ActivateSpecialAbilities);
    // Comes from the menu code but is registered along with the match types, so looking up
    // "SceneLink" by name depends on this function having run.
    r.Register<SceneLink>("SceneLink").Field("sceneName", &SceneLink::sceneName).Op("Open", &SceneLink::Open);
    // Called from here so that whoever calls RegisterMatchTypes needs no separate call for the
    // camera.
    RegisterCameraTypes();
}

}  // namespace vs
