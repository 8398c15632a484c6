#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

namespace vs {

class Object;
class Transform;
class World;

template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> || std::same_as<T, Vector3>;

// The tween manager: a World service that advances every tween at frame step 7, game-time tweens by the
// scaled frame time and SetUpdate(true) ones by real time. Owned by the World; the static factories below
// use the current World's instance and return an empty handle when there is none (or for a null transform).
//
// Start values are read when a tween first moves (after its delay), not when it is made. A tween made
// during a tween callback starts at the next frame's advance. A tween holds a handle to the object it
// writes and dies quietly, without callbacks, once that object is destroyed; the lambdas a caller passes
// to To() are only guarded that way when a target is given. Main thread only.
class Tweens final : public WorldService {
  public:
    explicit Tweens(World& world);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    static Tweens* Current();

    // World position, and single axes of it. Snapping rounds the written coordinates.
    static Tween Move(Transform* transform, Vector3 end, float duration, bool snapping = false);
    static Tween MoveX(Transform* transform, float end, float duration, bool snapping = false);
    static Tween MoveY(Transform* transform, float end, float duration, bool snapping = false);
    static Tween LocalMove(Transform* transform, Vector3 end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform* transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform* transform, float end, float duration, bool snapping = false);
    // Local scale: uniform (all three axes), per axis, or one axis.
    static Tween Scale(Transform* transform, float end, float duration);
    static Tween Scale(Transform* transform, Vector3 end, float duration);
    static Tween ScaleX(Transform* transform, float end, float duration);
    static Tween ScaleY(Transform* transform, float end, float duration);
    // Z rotation in degrees, taken literally (360 turns once round).
    static Tween Rotate(Transform* transform, float degrees, float duration);
    static Tween LocalRotate(Transform* transform, float degrees, float duration);

    // Damped swing of the local scale / local position around its start, ending exactly there. `vibrato`:
    // swings per second; `elasticity` in [0, 1]: how far each swing goes back past the start.
    static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
    static Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.f, bool snapping = false);
    // Random jitter of the local position in x/y, ending exactly where it started. `randomness`: largest
    // turn (degrees, 0..180) away from heading straight back; fadeOut shrinks it towards the end. Drawn
    // from the World's seeded Random, so runs repeat.
    static Tween ShakePosition(Transform* transform, float duration, float strength = 1.f, int vibrato = 10,
                               float randomness = 90.f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.f, bool snapping = false, bool fadeOut = true);

    // Any float, int (rounded, halves to even), Vector2 or Vector3 through a getter and a setter; the value
    // type follows `end`. With a target, the tween dies with that object (use it whenever the setter
    // writes to an object: an alpha, an anchored position, a label).
    template <TweenValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    template <TweenValue T>
    static Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

    static TweenSequence Sequence();

    // Stops every tween and sequence that writes to `target` (or to a component of it, for a GameObject),
    // where it stands or at its end. Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);

    // Tweens and sequences that have not finished (waiting to start or playing; not counting nested ones).
    size_t ActiveCount() const;

    void OnAnimate(World& world, float dt, float unscaledDt) override;

  private:
    Tween Add(std::shared_ptr<detail::TweenCore> core);
    template <TweenValue T>
    static Tween Make(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                      float duration, uint8_t axes, bool snapping);
    static Tween MakeShake(Transform* transform, float duration, Vector2 strength, int vibrato,
                           float randomness, bool snapping, bool fadeOut);
    int KillMatching(const Object* target, bool complete);

    World& world_;
    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::vector<std::shared_ptr<detail::TweenCore>> pending_;  // made since the last advance
};

}  // namespace vs
