#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace vs {

namespace {
thread_local uint64_t gEnableSequence = 0;
}  // namespace

int Renderer::sortingLayerOrder() const { return SortingLayer::Order(sortingLayerName); }

void Renderer::OnEnable() {
    enableSequence_ = ++gEnableSequence;
    SortingLayer::Order(sortingLayerName);  // first sight fixes the place of a new layer name
    if (RenderSystem* system = RenderSystem::Of(world())) system->Add(this);
}

void Renderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Of(world())) system->Remove(this);
}

}  // namespace vs
