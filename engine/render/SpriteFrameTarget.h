#pragma once

#include "engine/render/Sprite.h"

namespace vs {

// A component that can show an Animator's sprite frames. SpriteRenderer is one; an interface image can be
// one too by deriving from this. The animator uses the first such component on its object.
class SpriteFrameTarget {
  public:
    virtual void ShowSpriteFrame(const Sprite& frame) = 0;

  protected:
    ~SpriteFrameTarget() = default;
};

}  // namespace vs
