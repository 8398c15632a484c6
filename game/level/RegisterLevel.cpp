/*
 * Fills the type registry with the level's behaviours, so that scene files can name them, set
 * their listed fields and refer to their listed operations. Each entry ties a text name to a C++
 * member, and only the members listed here are exposed that way. One call covers the whole level
 * package, because it also adds the bounds check and hands on to the registration of the remaining
 * level objects.
 */
#include "game/level/RegisterLevel.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Brick.h"
#include "game/level/BrickAppearance.h"
#include "game/level/Bucket.h"
#include "game/level/Destroyer.h"
#include "game/level/Farmitems.h"
#include "game/level/Kafes.h"
#include "game/level/LevelBounds.h"
#include "game/level/LevelManager.h"
#include "game/level/Pig.h"
#include "game/level/SwingOnCollision.h"
#include "game/level/kafesKirik.h"

namespace vs {

void RegisterLevelTypes() {
    AddLevelBoundsCheck();
    auto& registry = TypeRegistry::Instance();
    // The strings are the names that scene files use: a C++ member may be renamed freely, but
    // changing its string cuts off the scenes that mention it. The public members pigAudioSource
    // and rb have no entry here, so this table does not let a scene set them.
    registry.Register<Pig>("Pig")
        .Field("ScoreTextPrefab", &Pig::ScoreTextPrefab)
        .Field("Health", &Pig::Health)
        .Field("SpriteShownWhenHurt", &Pig::SpriteShownWhenHurt)
        .Field("pigAnimator", &Pig::pigAnimator)
        .Field("particlePrefab", &Pig::particlePrefab)
        .Field("scaredClip", &Pig::scaredClip)
        .Field("idleClip", &Pig::idleClip)
        .Field("FallClip", &Pig::FallClip)
        .Field("fallingThreshold", &Pig::fallingThreshold)
        .Op("PlayScaredAnimationAndSound", &Pig::PlayScaredAnimationAndSound)
        .Op("PlayIdleAnimationAndSound", &Pig::PlayIdleAnimationAndSound);
    registry.Register<Brick>("Brick")
        .Field("Health", &Brick::Health)
        .Field("ScoreTextPrefab", &Brick::ScoreTextPrefab)
        .Field("damagedSprite", &Brick::damagedSprite);
    registry.Register<Bucket>("Bucket")
        .Field("Health", &Bucket::Health)
        .Field("ScoreTextPrefab", &Bucket::ScoreTextPrefab)
        .Field("damagedSprite", &Bucket::damagedSprite)
        .Field("fallingThreshold", &Bucket::fallingThreshold);
    registry.Register<Farmitems>("Farmitems")
        .Field("Health", &Farmitems::Health)
        .Field("ScoreTextPrefab", &Farmitems::ScoreTextPrefab)
        .Field("damagedSprite", &Farmitems::damagedSprite)
        .Field("lowHealthPrefab", &Farmitems::lowHealthPrefab);
    registry.Register<Kafes>("Kafes")
        .Field("Health", &Kafes::Health)
        .Field("piece1Prefab", &Kafes::piece1Prefab)
        .Field("piece2Prefab", &Kafes::piece2Prefab)
        .Field("SpriteShownWhenHurt", &Kafes::SpriteShownWhenHurt);
    // No fields to set: the range of its force is fixed by constants in the class.
    registry.Register<kafesKirik>("kafesKirik");
    registry.Register<SwingOnCollision>("SwingOnCollision");
    registry.Register<BrickAppearance>("BrickAppearance")
        .Field("particlePrefab", &BrickAppearance::particlePrefab);
    registry.Register<Destroyer>("Destroyer");
    // startingBirds is private and can be named here only because LevelManager declares this very
    // function a friend. Moving the entry into another function or renaming this one stops it
    // compiling. birdsUsed is left out, being a running count and not a setting.
    registry.Register<LevelManager>("LevelManager")
        .Field("startingBirds", &LevelManager::startingBirds)
        .Field("bonusPerBird", &LevelManager::bonusPerBird)
        .Op("RegisterBirdUsed", &LevelManager::RegisterBirdUsed)
        .Op("CompleteLevel", &LevelManager::CompleteLevel)
        .Op("ResetBirdCount", &LevelManager::ResetBirdCount);
    // Called from here so that callers need only the one entry point.
    RegisterLevelObjectTypes();
}

}  // namespace vs
