#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

namespace vs {

// Base of everything drawn in world space (sprites, lines, trails, particles). Draw order: sorting layer
// (SortingLayer::Order), then sortingOrder, then the order in which renderers were enabled. A disabled
// renderer, or one on an inactive object, is not drawn. Components register with the RenderSystem while
// enabled; backends read RenderSystem::SortedRenderers().
class Renderer : public Behaviour {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerOrder() const;
    // Sequence number of the last enable, the tie-breaker of the draw order.
    uint64_t enableSequence() const { return enableSequence_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Renderer() = default;

  private:
    uint64_t enableSequence_ = 0;
};

}  // namespace vs
