#pragma once

#include "engine/content/FieldCodec.h"

namespace vs {

enum class GameState { Start = 0, BirdMovingToSlingshot = 1, Playing = 2, Won = 3, Lost = 4 };
enum class SlingshotState { Idle = 0, UserPulling = 1, BirdFlying = 2 };
enum class BirdState { BeforeThrown = 0, Thrown = 1 };

VS_ENUM_NAMES(GameState, {{"Start", GameState::Start},
                          {"BirdMovingToSlingshot", GameState::BirdMovingToSlingshot},
                          {"Playing", GameState::Playing},
                          {"Won", GameState::Won},
                          {"Lost", GameState::Lost}});
VS_ENUM_NAMES(SlingshotState, {{"Idle", SlingshotState::Idle},
                               {"UserPulling", SlingshotState::UserPulling},
                               {"BirdFlying", SlingshotState::BirdFlying}});
VS_ENUM_NAMES(BirdState, {{"BeforeThrown", BirdState::BeforeThrown}, {"Thrown", BirdState::Thrown}});

const char* GameStateName(GameState state);

// Tuning shared by the match, the slingshot and the projectiles.
struct Constants {
    // Compared with a body's squared speed: at or below it the body rests.
    static constexpr float MinVelocity = 0.05f;
    // A projectile's circle radius in flight, and while it waits on the slingshot (also its grab area).
    static constexpr float BirdColliderRadiusNormal = 1.5f;
    static constexpr float BirdColliderRadiusBig = 6.f;
};

}  // namespace vs
