/*
 * Spawns an effect and, when it has particles, starts it and schedules its removal; an instance
 * without particles is returned with no removal scheduled.
 */
#include "game/level/OneShotEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace vs {

GameObject* PlayOneShotEffect(World& world, const Template& effect, Vector3 position) {
    if (!effect) return nullptr;
    GameObject* instance = world.Instantiate(effect, position, 0.f);
    auto* particles = instance ? instance->GetComponent<ParticleSystem>() : nullptr;
    if (!particles) return instance;
    particles->Play();
    if (auto* sound = instance->GetComponent<AudioSource>()) sound->Play();
    // A duration of 2 and a longest lifetime of 1.5 give 3.5 seconds, so a particle emitted at the
    // very end can finish.
    world.Destroy(instance, particles->duration + particles->startLifetime.constantMax);
    return instance;
}

}  // namespace vs
