#pragma once

#include "engine/tween/TweenHandle.h"

namespace vs {

// Handle to a running tween, made by the Tweens factory functions:
//   Tween t = Tweens::Scale(panel, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { ... });
// A default-constructed Tween is empty; see TweenHandle for what every handle offers.
class Tween final : public TweenHandle<Tween> {
  public:
    Tween() = default;

  private:
    friend class Tweens;
    friend class TweenSequence;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
};

}  // namespace vs
