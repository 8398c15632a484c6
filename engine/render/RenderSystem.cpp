/*
 * Keeps the registered renderers and animators as raw pointers it does not own, puts renderers in
 * drawing order and advances animators, particles and trails each frame. Adding a renderer also
 * files it under particles or trails when its dynamic type matches, so the frame step needs no
 * casts. OnAnimate walks those lists and picks scaled or unscaled time for each animator and
 * particle system. A component has to be removed before it is destroyed, or its pointer stays in
 * the lists.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace vs {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

RenderSystem* RenderSystem::Of(World& world) { return world.GetService<RenderSystem>(); }

void RenderSystem::Add(Renderer* renderer) {
    AddOnce(renderers_, renderer);
    if (auto* p = dynamic_cast<ParticleSystem*>(renderer)) AddOnce(particles_, p);
    if (auto* t = dynamic_cast<TrailRenderer*>(renderer)) AddOnce(trails_, t);
}

void RenderSystem::Remove(Renderer* renderer) {
    Erase(renderers_, renderer);
    // For other kinds of renderer the cast gives null, and since Add never files a null here,
    // erasing it removes nothing.
    Erase(particles_, dynamic_cast<ParticleSystem*>(renderer));
    Erase(trails_, dynamic_cast<TrailRenderer*>(renderer));
}

uint32_t RenderSystem::NextParticleSeed(World& world) {
    if (!particleSeedsReady_) {
        Random copy = world.random();
        particleSeeds_.Seed(static_cast<uint32_t>(copy.Range(0, std::numeric_limits<int>::max())));
        particleSeedsReady_ = true;
    }
    return static_cast<uint32_t>(particleSeeds_.Range(0, std::numeric_limits<int>::max()));
}

void RenderSystem::Add(Animator* animator) { AddOnce(animators_, animator); }
void RenderSystem::Remove(Animator* animator) { Erase(animators_, animator); }

std::vector<Renderer*> RenderSystem::SortedRenderers() const {
    std::vector<Renderer*> sorted = renderers_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Renderer* a, const Renderer* b) {
        int la = a->sortingLayerOrder(), lb = b->sortingLayerOrder();
        // The layer outranks sortingOrder: layer 0 with order 9 still comes before, and so behind,
        // layer 1 with order 0.
        if (la != lb) return la < lb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSequence() < b->enableSequence();
    });
    return sorted;
}

// Copies of the lists are walked: nothing here switches components off today, but a list that changes
// under its loop would skip or repeat one.
void RenderSystem::OnAnimate(World& world, float dt, float unscaledDt) {
    animatorWalk_.assign(animators_.begin(), animators_.end());
    for (Animator* a : animatorWalk_) {
        a->Advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? unscaledDt : dt);
    }
    if (!cosmetics_) return;
    particleWalk_.assign(particles_.begin(), particles_.end());
    for (ParticleSystem* p : particleWalk_) p->Simulate(p->useUnscaledTime ? unscaledDt : dt);
    // SdlRenderer::DrawTrail reads this same clock and subtracts a point's time from it to get the
    // point's age.
    float now = world.time().frameTime;
    trailWalk_.assign(trails_.begin(), trails_.end());
    for (TrailRenderer* t : trailWalk_) t->Sample(now);
}

}  // namespace vs
