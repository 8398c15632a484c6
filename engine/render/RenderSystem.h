#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WorldService.h"

namespace vs {

class Animator;
class ParticleSystem;
class Renderer;
class TrailRenderer;
class World;

// The headless half of rendering: keeps the enabled renderers and animators of its World and advances the
// per-frame state (animators, particles, trails) at frame step 7. It draws nothing; a drawing backend is
// a separate service that reads SortedRenderers() and Camera::main() in OnRender.
// Owned by the World; components register themselves while enabled (OnEnable/OnDisable).
class RenderSystem final : public WorldService {
  public:
    static RenderSystem* Of(World& world);

    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    void Add(Animator* animator);
    void Remove(Animator* animator);

    // Enabled renderers in the order they were enabled.
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    // Back to front: sorting layer, then sortingOrder, then enable order.
    std::vector<Renderer*> SortedRenderers() const;
    const std::vector<Animator*>& animators() const { return animators_; }

    // A seed for a particle effect's own generator. The seeds come from a copy of the World's Random taken
    // at the first request, so they follow the world's seed while cosmetic effects never shift the random
    // numbers the game draws (a replay stays valid when an effect template changes).
    uint32_t NextParticleSeed(World& world);

    // Animators first (their frames and poses are this frame's), then particles, then trails.
    void OnAnimate(World& world, float dt, float unscaledDt) override;
    // Off: particles and trails, which only show, stand still (for worlds that are never drawn).
    void SetCosmetics(bool on) { cosmetics_ = on; }

  private:
    std::vector<Renderer*> renderers_;
    std::vector<Animator*> animators_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    Random particleSeeds_;
    bool particleSeedsReady_ = false;
    bool cosmetics_ = true;
    // Walked instead of the lists themselves, which an animator or an effect may change; kept to spare
    // an allocation a frame.
    std::vector<Animator*> animatorWalk_;
    std::vector<ParticleSystem*> particleWalk_;
    std::vector<TrailRenderer*> trailWalk_;
};

}  // namespace vs
