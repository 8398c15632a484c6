/*
 * Registers the second group of level behaviours: bosses, their health bars, background movers,
 * portals, the star and the colour cycler. It fills the same registry instance as
 * RegisterLevelTypes, which calls it last, and follows the same pattern of a type name followed by
 * named fields and operations. What is listed is configuration; state that the behaviours build up
 * while running stays out.
 */
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/ui/Slider.h"
#include "game/level/BackEnemyMovement.h"
#include "game/level/BackFlyMove.h"
#include "game/level/BackMovement.h"
#include "game/level/BossABCD.h"
#include "game/level/BossBrom.h"
#include "game/level/BossBromHealth.h"
#include "game/level/BossHealth.h"
#include "game/level/BossMovement.h"
#include "game/level/BossPhaseLook.h"
#include "game/level/ColorCycler.h"
#include "game/level/HealthBarFollow.h"
#include "game/level/Portal.h"
#include "game/level/PortalRight.h"
#include "game/level/RegisterLevel.h"
#include "game/level/StarController.h"

namespace vs {

void RegisterLevelObjectTypes() {
    auto& registry = TypeRegistry::Instance();
    // TakeDamage is exposed as an operation, so it can be looked up by name as well as called from
    // C++. The health types are the only bosses' types here that have one.
    registry.Register<BossHealth>("BossHealth")
        .Field("ScoreTextPrefab", &BossHealth::ScoreTextPrefab)
        .Field("maxHealth", &BossHealth::maxHealth)
        .Field("healthBar", &BossHealth::healthBar)
        .Field("particlePrefab", &BossHealth::particlePrefab)
        .Field("idleClip", &BossHealth::idleClip)
        .Field("FallClip", &BossHealth::FallClip)
        .Field("fallingThreshold", &BossHealth::fallingThreshold)
        .Op("TakeDamage", &BossHealth::TakeDamage);
    // Close to BossHealth but not the same: there is no FallClip and no fallingThreshold here, so
    // settings cannot be copied from one boss type to the other unchanged.
    registry.Register<BossBromHealth>("BossBromHealth")
        .Field("ScoreTextPrefab", &BossBromHealth::ScoreTextPrefab)
        .Field("maxHealth", &BossBromHealth::maxHealth)
        .Field("healthBar", &BossBromHealth::healthBar)
        .Field("particlePrefab", &BossBromHealth::particlePrefab)
        .Field("idleClip", &BossBromHealth::idleClip)
        .Op("TakeDamage", &BossBromHealth::TakeDamage);
    // Two speeds are exposed here, while BossBrom below has speeducus alone.
    registry.Register<BossABCD>("BossABCD")
        .Field("speeducus", &BossABCD::speeducus)
        .Field("speedNormal", &BossABCD::speedNormal)
        .Field("animator", &BossABCD::animator);
    registry.Register<BossBrom>("BossBrom")
        .Field("speeducus", &BossBrom::speeducus)
        .Field("animator", &BossBrom::animator);
    registry.Register<BossMovement>("BossMovement")
        .Field("pointA", &BossMovement::pointA)
        .Field("pointB", &BossMovement::pointB)
        .Field("speed", &BossMovement::speed);
    // Three sprites go with two thresholds, hurtBelow and furiousBelow; a further look would need
    // both a sprite and a threshold line.
    registry.Register<BossPhaseLook>("BossPhaseLook")
        .Field("healthySprite", &BossPhaseLook::healthySprite)
        .Field("hurtSprite", &BossPhaseLook::hurtSprite)
        .Field("furiousSprite", &BossPhaseLook::furiousSprite)
        .Field("hurtBelow", &BossPhaseLook::hurtBelow)
        .Field("furiousBelow", &BossPhaseLook::furiousBelow);
    registry.Register<HealthBarFollow>("HealthBarFollow")
        .Field("target", &HealthBarFollow::target)
        .Field("offset", &HealthBarFollow::offset)
        .Field("worldWidth", &HealthBarFollow::worldWidth);

    // The same three keys as BossMovement and BackMovement, but bound to this class's own members,
    // so a change to one mover's keys does not carry over to the others.
    registry.Register<BackEnemyMovement>("BackEnemyMovement")
        .Field("pointA", &BackEnemyMovement::pointA)
        .Field("pointB", &BackEnemyMovement::pointB)
        .Field("speed", &BackEnemyMovement::speed);
    registry.Register<BackMovement>("BackMovement")
        .Field("pointA", &BackMovement::pointA)
        .Field("pointB", &BackMovement::pointB)
        .Field("speed", &BackMovement::speed);
    registry.Register<BackFlyMove>("BackFlyMove").Field("speed", &BackFlyMove::speed);

    // portalObjects is public in Portal but is not listed, since it holds arrivals noted during
    // play.
    registry.Register<Portal>("Portal").Field("destination", &Portal::destination);
    // Exit direction and sound exist on this type only; a plain Portal keeps the incoming velocity
    // and has neither.
    registry.Register<PortalRight>("PortalRight")
        .Field("destination", &PortalRight::destination)
        .Field("exitDirection", &PortalRight::exitDirection)
        .Field("teleportSound", &PortalRight::teleportSound);

    // audioSource is left out because Awake finds or adds it. kScoreNeeded is a compile-time
    // constant, so the score threshold cannot be set per star.
    registry.Register<StarController>("StarController")
        .Field("collectEffect", &StarController::collectEffect)
        .Field("popScoreTextPrefab", &StarController::popScoreTextPrefab)
        .Field("appearSound", &StarController::appearSound)
        .Field("collectSound", &StarController::collectSound)
        .Field("scoreValue", &StarController::scoreValue)
        .Field("minSpawnTime", &StarController::minSpawnTime)
        .Field("maxSpawnTime", &StarController::maxSpawnTime)
        .Field("spawnAreaMin", &StarController::spawnAreaMin)
        .Field("spawnAreaMax", &StarController::spawnAreaMax)
        .Op("TrySpawn", &StarController::TrySpawn);
    registry.Register<ColorCycler>("ColorCycler")
        .Field("cycleSpeed", &ColorCycler::cycleSpeed)
        .Field("alphaValue", &ColorCycler::alphaValue);
}

}  // namespace vs
